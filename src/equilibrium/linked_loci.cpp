#include "equilibrium/linked_loci.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/files.hpp"
#include "settings/settings_printout.hpp"
#include "settings/summary_files.hpp"

namespace korv {
namespace {

/// For each locus, the copies of its second commonest allele.
std::vector<int> init_all_min_allele(const Population& sample, std::span<const int> loci) {
    std::vector<int> minor_counts;
    for (const int locus : loci) {
        const TLocus& alleles = sample.allele_db->loci[locus];
        const AlleleCode missing = alleles.missing_allele(sample.profile.MissingData);
        std::vector<int> tallies(std::max(alleles.size(), 2));
        for (const PHaploDef& entry : sample.haplotype_list) {
            const AlleleCode allele = entry.haplodef->alleles[locus];
            if (allele != missing) tallies[allele] += entry.count;
        }
        std::ranges::nth_element(tallies, tallies.begin() + 1, std::greater());
        minor_counts.push_back(tallies[1]);
    }
    return minor_counts;
}

/// The loci whose minor allele has at least `least_copies`.
struct LinkageLevel {
    int least_copies;
    int loci = 0;
    /// For each locus that takes part, the others that are linked to it.
    std::vector<std::optional<int>> linked = {};

    int divisor_loci() const { return std::max(loci, 2); }
    double percentage(int count) const { return count / (divisor_loci() - 1.0) * 100; }
};

LinkageLevel count_linked(const TriMat& p_values, std::span<const int> minor_counts, int least_copies,
                          double alpha) {
    LinkageLevel level{least_copies};
    level.linked.resize(p_values.dim());
    for (int i = 0; i < p_values.dim(); ++i) {
        if (minor_counts[i] < least_copies) continue;
        ++level.loci;
        level.linked[i] = 0;
        for (int j = 0; j < i; ++j) {
            if (!level.linked[j] || !(p_values.row(i)[j] < alpha)) continue;
            ++*level.linked[i];
            ++*level.linked[j];
        }
    }
    return level;
}

enum class Measure { number, percentage };

void print_levels(std::ostream& out, Measure measure, std::span<const int> loci,
                  std::span<const LinkageLevel> levels, double alpha) {
    const bool percent = measure == Measure::percentage;
    const int width = percent ? 8 : 5;
    const auto print_rule = [&](int length) { out << rule('-', length + width * std::ssize(loci)) << '\n'; };
    out << (percent ? "\nPercentage of linked loci per locus"
                    : "\nNumber of linked loci per polymorphic locus")
        << " (significance level=" << current(alpha, 0, 4) << "):\n"
        << std::right;
    print_rule(27);
    out << "y\\Locus: ";
    for (const int locus : loci) out << padded(locus, width);
    out << "   No. of Loci\n";
    print_rule(29);
    for (const LinkageLevel& level : levels) {
        out << padded(level.least_copies, 6) << blanks(3);
        for (const std::optional<int> count : level.linked) {
            if (!count) {
                out << padded("*", width);
            } else if (percent) {
                out << std::showpoint << fixed(level.percentage(*count), width, 1);
            } else {
                out << padded(*count, width);
            }
        }
        out << "  " << padded(percent ? level.divisor_loci() : level.loci, 11) << '\n';
        print_rule(29);
        if (percent) out.precision(13);
    }
}

void write_levels(std::ostream& file, Measure measure, std::span<const int> loci,
                  std::span<const LinkageLevel> levels) {
    const bool percent = measure == Measure::percentage;
    file << "y\\Locus: ";
    for (const int locus : loci) file << '\t' << locus;
    file << "\t   No. of Loci\n";
    for (const LinkageLevel& level : levels) {
        file << level.least_copies;
        for (const std::optional<int> count : level.linked) {
            file << '\t' << (count && percent ? level.percentage(*count) : count.value_or(-1));
        }
        file << '\t' << (percent ? level.divisor_loci() : level.loci) << '\n';
    }
}

void write_summary_rows(std::ostream& table, std::span<const int> loci, std::span<const LinkageLevel> levels,
                        double alpha) {
    table << "\t\t\t";
    for (const int locus : loci) table << locus << '\t';
    table << '\n';
    for (const LinkageLevel& level : levels) {
        table << alpha << '\t' << level.least_copies << '\t' << level.loci << '\t';
        for (const std::optional<int> count : level.linked) table << count.value_or(-1) << '\t';
        table << '\n';
    }
}

}  // namespace

void print_significant_pairs(std::ostream& out, settings& options, const TriMat& p_values,
                             std::span<const int> loci) {
    if (options.PrintFlagHistogramLD != 3) options.PrintFlagHistogramLD = 2;
    print_ld_significance_table(out, options, p_values, loci);
}

void print_ld_histo(const Population& sample, std::span<const int> loci, const TriMat& p_values,
                    const settings& options, Document& out) {
    constexpr int most_levels = 5;
    const double alpha = options.SignificanceLevelLD;
    const std::vector<int> minor_counts = init_all_min_allele(sample, loci);
    std::vector<LinkageLevel> levels;
    for (int copies = 1; copies <= std::min(std::ranges::max(minor_counts), most_levels); ++copies) {
        levels.push_back(count_linked(p_values, minor_counts, copies, alpha));
    }

    print_levels(out, Measure::number, loci, levels, alpha);
    out << "\n\n\n";
    print_levels(out, Measure::percentage, loci, levels, alpha);
    if (std::ostream* table = summary_stream(SummaryFile::link_dis))
        write_summary_rows(*table, loci, levels, alpha);

    const std::string file_name = options.ld_table_file_name();
    OutputFile file(file_name);
    write_levels(file, Measure::number, loci, levels);
    file << "\n\n\n";
    write_levels(file, Measure::percentage, loci, levels);
    out << (file.finish() ? "\n\nRemark: All these results can be found in the file: "
                          : "\n\nWarning: These results could not be written to the file: ")
        << escaped(file_name) << "\n\n";
}

void print_ld_histogram(const Population& sample, const TriMat& p_values, const settings& options,
                        std::ostream& out) {
    const int loci = p_values.dim();
    const LinkageLevel all = count_linked(p_values, std::vector<int>(loci), 0, options.SignificanceLevelLD);
    const Rule line = rule('-', 69);
    out << "\n\nHistogram of the number of linked loci per locus\n\n" << line << "\nLocus: " << std::right;
    for (int locus = 0; locus < loci; ++locus) out << padded(locus, 5);
    out << '\n' << line << '\n' << blanks(7);
    for (const std::optional<int> count : all.linked) out << padded(*count, 5);
    out << '\n' << line << "\n\n";

    if (options.PrintFlagHistogramLD == 0) return;
    OutputFile file(options.ld_table_file_name(), OutputFile::Mode::append);
    file << "Histogram for population : " << sample.name
         << "\n\nLoci \t  Number of linked loci\t Polymorphic Locus\n";
    for (int locus = 0; locus < loci; ++locus) {
        file << locus << '\t' << *all.linked[locus] << '\t' << (sample.polymorphic_locus[locus] ? 1 : 0)
             << '\n';
    }
    file << "\n\n";
}

}  // namespace korv
