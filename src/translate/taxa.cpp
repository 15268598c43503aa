#include "translate/taxa.hpp"

namespace korv {

std::vector<Taxon> list_taxa(const Project& project) {
    std::vector<Taxon> taxa;
    for (const Population& sample : project.samples) {
        if (project.profile.GenotypicData) {
            for (const TPhenotype& phenotype : sample.phen_db) {
                for (int copy = 0; copy < exported_copies(phenotype); ++copy) {
                    taxa.push_back({phenotype.name, std::to_string(copy) + '0', phenotype.gametes[0].text});
                    taxa.push_back({phenotype.name, std::to_string(copy) + '1', phenotype.gametes[1].text});
                }
            }
            continue;
        }
        for (const auto& [haplotype, count] : sample.haplotype_list) {
            for (int copy = 0; copy < count; ++copy)
                taxa.push_back({haplotype->name, std::to_string(copy), haplotype->definition});
        }
    }
    return taxa;
}

void write_taxa_notes(std::ostream& out, const Project& project, std::string_view format) {
    if (project.samples.size() > 1) {
        out << "  As it is not possible to convert files containing more than one population\n"
            << "  into " << format << " format, original population samples have been merged into \n"
            << "  a single population.\n";
    }
    if (project.profile.GenotypicData) {
        out << "  The original data was of genotypic type and " << format << " accepts only\n"
            << "  haplotypic data. We have therefore made two dummy haplotypes with each\n"
            << "  genotype.\n";
    }
}

}  // namespace korv
