#include <algorithm>
#include <cstdint>
#include <string>

#include "translate/formats.hpp"
#include "translate/taxa.hpp"

namespace korv {
namespace {

/// Cut or padded to the width.
std::string field(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

std::string individual_line(const TPhenotype& phenotype, const TAlleleDB& alleles, std::size_t width) {
    std::string line = field(phenotype.name, 7) + "   ";
    for (int locus = 0; locus < alleles.num_loci(); ++locus) {
        line += ' ';
        for (const Gamete& gamete : phenotype.gametes)
            line += field(alleles.name(locus, gamete.alleles[locus]), width);
    }
    return line + '\n';
}

}  // namespace

bool write_biosys(const Export& job) {
    const Project& project = job.project;
    std::ostream& out = job.out;
    if (!project.profile.GenotypicData)
        return job.refuse("  It is not possible to translate Haplotypic data into the\n  BIOSYS format.\n");

    std::size_t width = 0;
    std::int64_t num_alleles = 0;
    for (const TLocus& locus : project.allele_db.loci) {
        for (AlleleCode code = recessive_allele + 1; code < locus.size(); ++code, ++num_alleles)
            width = std::max(width, locus.name(code).size());
    }
    const int num_loci = project.allele_db.num_loci();
    // An empty first line would be skipped, and the next taken for the title.
    out << (project.profile.Title.empty() ? " " : project.profile.Title)
        << "\nNOTU=" << project.samples.size() << ", NLOC=" << num_loci
        << ", NALL=" << num_alleles * project.samples.size() << ", CRT;\n(" << num_loci << "(1X,A7))\n";
    for (int locus = 0; locus < num_loci; ++locus) out << (locus < 10 ? "LOCI0" : "LOCI") << locus << ' ';
    out << "\n\nSTEP DATA:\nDATYP=1,ALPHA\n(A7,3X," << num_loci << "(1X,A" << width << ",A" << width
        << "))\n";

    int index = 0;
    for (const Population& sample : project.samples) {
        out << field(std::to_string(index++), 4) << field(sample.name, 16) << '\n';
        for (const TPhenotype& phenotype : sample.phen_db) {
            const std::string line = individual_line(phenotype, project.allele_db, width);
            for (int copy = 0; copy < exported_copies(phenotype); ++copy) out << line;
        }
        out << "NEXT\n";
    }
    out << "END;\n";
    return true;
}

}  // namespace korv
