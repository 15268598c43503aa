#include <string>
#include <vector>

#include "core/conversions.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "translate/foreign_text.hpp"
#include "translate/formats.hpp"
#include "translate/taxa.hpp"

namespace korv {
namespace {

constexpr int name_width = 10;

/// Whether every character of a data line is a site, also when the sites are written in blocks.
bool is_sequence(std::string_view line, int num_sites) {
    const std::string_view sites = columns(line, name_width);
    if (std::ssize(line) - name_width == num_sites) return true;
    return std::ssize(remove_blanks(sites)) == num_sites && std::ssize(split_items(sites)) != num_sites;
}

/// False above all when the name is not ten characters wide, so that it gives or takes sites.
bool has_sites(std::string_view line, int num_sites) {
    return is_sequence(line, num_sites) || std::ssize(split_items(columns(line, name_width))) == num_sites;
}

}  // namespace

bool read_phylip(const Import& job) {
    std::string_view text = job.text;
    std::string_view counts = pop_filled_line(text);
    const int num_taxa = string_to_int(pop_word(counts));
    const int num_sites = string_to_int(pop_word(counts));
    std::string_view line = pop_filled_line(text);

    job.out << "[Profile]\n\t Title=\"File translated from  PHYLIP\"\n\t NbSamples=1\n\t GenotypicData=0\n"
            << "\t MissingData=\"?\"\n\t DataType=STANDARD\n\t LocusSeparator="
            << (is_sequence(line, num_sites) ? "NONE" : "WHITESPACE") << "\n\n[Data]\n\t [[Samples]]\n"
            << "\t\t SampleName= \"Population1\"\n\t\t SampleSize= " << num_taxa << "\n\t\t SampleData={\n";
    UniqueNames names;
    int num_lines = 0;
    int first_misfit = 0;
    for (; !line.empty(); line = pop_filled_line(text), ++num_lines) {
        job.out << names.claim(identifier(columns(line, 0, name_width))) << " 1 "
                << block_text(columns(line, name_width)) << '\n';
        if (first_misfit == 0 && num_sites > 0 && !has_sites(line, num_sites)) first_misfit = num_lines + 1;
    }
    job.out << "}\n";
    if (num_lines != num_taxa) {
        return job.fail("The file announces " + std::to_string(num_taxa) + " taxa but has " +
                        std::to_string(num_lines) + " data lines (interleaved files cannot be read)");
    }
    return first_misfit == 0 || job.fail("Taxon " + std::to_string(first_misfit) + " does not have " +
                                         std::to_string(num_sites) + " sites after a name of 10 characters");
}

bool write_phylip(const Export& job) {
    constexpr int label_width = 6;
    const std::vector<Taxon> taxa = list_taxa(job.project);
    job.warn_if_without_loci();
    write_taxa_notes(job.out, job.project, "PHYLIP");
    job.out << taxa.size() << "     " << job.project.allele_db.num_loci() << '\n';
    UniqueNames names(name_width);
    for (const Taxon& taxon : taxa) {
        const std::string name = std::string(taxon.label.substr(0, label_width)) + taxon.suffix;
        job.out << left_aligned(names.claim(name.substr(0, name_width)), name_width) << taxon.sequence
                << '\n';
    }
    return true;
}

}  // namespace korv
