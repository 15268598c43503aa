#include "summary/allele_export.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "core/number_format.hpp"

namespace korv {
namespace {

constexpr int field_width = 12;

std::string sample_key(std::size_t column) {
    return "Pop_" + std::to_string(column + 1);
}

/// Among the gene copies that have data at the locus.
double allele_frequency(const PopGenetics& sample, std::size_t locus, AlleleCode code) {
    const int gene_copies = locus_of(sample, locus).gene_copies;
    if (gene_copies == 0) return 0.0;
    const auto alleles = sample.results.locus_table.alleles_at(locus);
    const auto found = std::ranges::lower_bound(alleles, code, {}, &AlleleCount::code);
    return found != alleles.end() && found->code == code ? static_cast<double>(found->count) / gene_copies
                                                         : 0.0;
}

void write_sample_names(const SummaryLevel& level, const std::string& path) {
    OutputFile names(path);
    for (std::size_t column = 0; column < level.columns.size(); ++column) {
        names << sample_key(column) << '\t' << level.columns[column]->name << '\n';
    }
}

void write_locus(const SummaryLevel& level, std::size_t locus, std::ostream& own_file,
                 std::ostream& common_file) {
    own_file << padded("Allele", field_width);
    for (std::size_t column = 0; column < level.columns.size(); ++column)
        own_file << padded(sample_key(column), field_width);
    own_file << '\n';

    // Alleles sort as text: 100 stands before 98.
    const auto name_of = [&](const AlleleCount& allele) -> const std::string& {
        return level.locus(locus).name(allele.code);
    };
    std::vector<AlleleCount> alleles = pool_alleles(level, locus);
    std::ranges::sort(alleles, {}, name_of);
    for (const AlleleCount& allele : alleles) {
        own_file << padded(name_of(allele), field_width);
        common_file << "Locus_" << locus + 1 << '\t' << name_of(allele) << '\t';
        for (const PopGenetics* sample : level.columns) {
            const double frequency = allele_frequency(*sample, locus, allele.code);
            own_file << fixed(frequency, field_width, 5);
            common_file << general(frequency, 0, 5) << '\t';
        }
        own_file << '\n';
        common_file << '\n';
    }
}

}  // namespace

void export_allele_freqs(const SummaryLevel& level, const settings& options) {
    write_sample_names(level, options.beside_results("PopNames.txt"));

    const auto mode = options.append_flag ? OutputFile::Mode::append : OutputFile::Mode::rewrite;
    OutputFile common_file(options.project_folder + "AllAlleleFreqs.txt", mode);
    for (std::size_t locus = 0; locus < level.num_loci; ++locus) {
        OutputFile own_file(options.beside_results("AllFreqLocus_" + std::to_string(locus + 1) + ".txt"),
                            mode);
        write_locus(level, locus, own_file, common_file);
    }
}

}  // namespace korv
