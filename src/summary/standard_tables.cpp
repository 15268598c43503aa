#include <string>
#include <vector>

#include "summary/sections.hpp"
#include "summary/table.hpp"

namespace korv {
namespace {

using Totals = std::vector<LocusTotals>;

constexpr RowFormat three_decimals{3, 3};

/// A table of one statistic by locus, closed by each sample's mean and standard deviation over the loci.
struct ByLocus {
    TableHead head;
    RowFormat locus_format = real_row;
    RowFormat footer_format = real_row;
    /// Whether the middle rule and the "s.d." row go when there are no loci.
    bool shrinks_without_loci = false;
    std::function<double(const PopGenetics&, std::size_t locus)> cell;
    std::function<Estimate(const PopGenetics&)> over_loci;
    /// The last column, when the head names one.
    std::vector<double> totals = {};
};

TableHead locus_head(std::string_view short_name, std::string_view tree_label, std::string_view title,
                     std::string_view element, std::string_view samp, std::string_view total_heading = {}) {
    return {short_name, tree_label, title, 6, "Locus#", element, samp, total_heading};
}

template <class Member>
auto locus_cell(Member member) {
    return [member](const PopGenetics& sample, std::size_t locus) {
        return static_cast<double>(std::invoke(member, locus_of(sample, locus)));
    };
}

auto stored_mean(Estimate LocusTable::*member) {
    return [member](const PopGenetics& sample) { return sample.results.locus_table.*member; };
}

template <class Member>
std::vector<double> column_of(const Totals& totals, Member member) {
    std::vector<double> column;
    for (const LocusTotals& locus : totals) column.push_back(static_cast<double>(locus.*member));
    return column;
}

void print_by_locus(const SummaryLevel& level, const ByLocus& layout, Document& out) {
    SummaryTable table(level, layout.head, out);
    const bool has_totals = !layout.head.total_heading.empty();
    for (std::size_t locus = 0; locus < level.num_loci; ++locus) {
        table.open_row(std::to_string(locus + 1), layout.locus_format,
                       [&](const PopGenetics& sample) { return layout.cell(sample, locus); });
        if (has_totals)
            table.write_number(layout.totals[locus], SummaryTable::statistic_width, layout.locus_format);
        out << '\n';
    }

    const Estimate of_totals = mean_and_sd(layout.totals);
    const auto footer = [&](std::string_view label, double Estimate::*part) {
        table.open_row(label, layout.footer_format,
                       [&](const PopGenetics& sample) { return layout.over_loci(sample).*part; });
        if (has_totals)
            table.write_number(of_totals.*part, SummaryTable::statistic_width, layout.footer_format);
        out << '\n';
    };
    const bool whole = level.num_loci > 0 || !layout.shrinks_without_loci;
    if (whole) table.dash_line();
    footer("Mean", &Estimate::value);
    if (whole) footer("s.d.", &Estimate::sd);
    table.dash_line();
    table.close_element();
}

void print_basic_properties(const SummaryLevel& level, Document& out) {
    SummaryTable table(level, {"Basic", "Basic indices", "Basic properties", 20}, out);
    table.row("No. of gene copies", count_row, &PopGenetics::sample_size);
    table.row("No. of loci", count_row, &PopGenetics::get_num_loci);
    table.row("No. of usable loci", count_row, &PopGenetics::num_usable_loci);
    // A site of a sequence that differs only by a gap does not count as polymorphic here.
    table.row("No. of polym. loci", count_row, [](const PopGenetics& sample) {
        return sample.profile.sequence_data() ? as_sequences(sample).site_counts.num_subst_sites
                                              : sample.num_polymorphic_loci;
    });
    table.dash_line();
}

ByLocus heterozygosity_table(const Totals& totals) {
    // Frequency data have no loci: their "Mean" row shows the diversity of the haplotypes.
    const auto over_loci = [no_loci = totals.empty()](const PopGenetics& sample) {
        if (!no_loci) return sample.results.locus_table.exp_het;
        return Estimate{sample.results.gene_diversity.value_or(GeneDiversity{}).gene_div};
    };
    return {.head = locus_head("het", "Heterozygosity", "Expected heterozygosity", "sumExpHeterozygosity",
                               "heteroz", "Tot. Het."),
            .shrinks_without_loci = true,
            .cell = locus_cell(&LocusDiversity::exp_het),
            .over_loci = over_loci,
            .totals = column_of(totals, &LocusTotals::exp_het)};
}

/// The theta at which heterozygosity `h` is expected, under stepwise mutation (Genet. Res. 22:201, 1973) or
/// with infinitely many alleles. Unlike a sample's own theta(Hom), it has no correction for bias.
std::optional<double> theta_from_heterozygosity(double h, bool stepwise) {
    if (h >= 1.0) return std::nullopt;
    const double homozygosity = 1.0 - h;
    return stepwise ? 0.5 * (1.0 / (homozygosity * homozygosity) - 1.0) : 1.0 / homozygosity - 1.0;
}

void print_theta_h(const SummaryLevel& level, bool stepwise, Document& out) {
    constexpr double unbounded_theta = 9999.0;
    const std::string_view title =
        stepwise ? "Theta(H) under the stepwise mutation model" : "Theta(H) under the infinite-allele model";
    SummaryTable table(level, locus_head("thetaH", "Theta(H)", title, "sumThetaH", "thetaH"), out);
    for (std::size_t locus = 0; locus < level.num_loci; ++locus) {
        table.row(std::to_string(locus + 1), {.skips_absent = true}, [&](const PopGenetics& sample) {
            const double h = locus_of(sample, locus).exp_het;
            // A monomorphic microsatellite has no estimate, which raises the mean of its row.
            return stepwise && h <= 0.0 ? std::nullopt : theta_from_heterozygosity(h, stepwise);
        });
    }
    table.dash_line();
    table.row("Theta from\nMean H", real_row, [&](const PopGenetics& sample) {
        return theta_from_heterozygosity(sample.results.locus_table.exp_het.value, stepwise)
            .value_or(unbounded_theta);
    });
    table.dash_line();
    table.close_element();
}

ByLocus allele_number_table(const Totals& totals) {
    return {.head = locus_head("numAll", "No. of alleles", "Number of alleles", "sumNumAlleles", "numAlleles",
                               "Tot. number"),
            .locus_format = count_row,
            .footer_format = three_decimals,
            .shrinks_without_loci = true,
            .cell = locus_cell(&LocusDiversity::num_alleles),
            .over_loci = stored_mean(&LocusTable::num_alleles),
            .totals = column_of(totals, &LocusTotals::num_alleles)};
}

/// Here and for the Garza-Williamson index, a sample's mean covers its polymorphic loci only.
ByLocus size_range_table(const Totals& totals) {
    return {.head = locus_head("allRange", "Allelic range", "Allelic size range", "sumAllelicSizeRange",
                               "range", "Tot. range"),
            .locus_format = count_row,
            .footer_format = three_decimals,
            .cell = locus_cell(&LocusDiversity::allelic_range),
            .over_loci = stored_mean(&LocusTable::allelic_range),
            .totals = column_of(totals, &LocusTotals::allelic_range)};
}

ByLocus garza_williamson_table() {
    constexpr std::string_view title = "Garza-Williamson index";
    return {.head = locus_head("GW", title, title, "sumGWIndex", "GWIndex"),
            .cell = locus_cell(&LocusDiversity::gw_stat),
            .over_loci = stored_mean(&LocusTable::gw_stat)};
}

/// The index against the range of all samples in place of the sample's own. Its mean covers all loci.
ByLocus modified_garza_williamson_table(const Totals& totals) {
    const auto index = [&totals](const PopGenetics& sample, std::size_t locus) {
        return locus_of(sample, locus).num_alleles / static_cast<double>(totals[locus].allelic_range + 1);
    };
    const auto over_loci = [&totals, index](const PopGenetics& sample) {
        std::vector<double> indices(totals.size());
        for (std::size_t locus = 0; locus < indices.size(); ++locus) indices[locus] = index(sample, locus);
        return mean_and_sd(indices);
    };
    constexpr std::string_view title = "Garza-Williamson modified index";
    return {.head = locus_head("GWN", title, title, "sumModGWIndex", "modGWIndex"),
            .cell = index,
            .over_loci = over_loci};
}

}  // namespace

void print_standard_tables(const SummaryLevel& level, const settings& options, Document& out) {
    const bool microsat = options.data_type == DataType::microsat;
    const Totals totals = locus_totals(level);
    print_basic_properties(level, out);
    print_by_locus(level, heterozygosity_table(totals), out);
    if (microsat || options.data_type == DataType::standard) print_theta_h(level, microsat, out);
    print_by_locus(level, allele_number_table(totals), out);
    if (!microsat) return;
    print_by_locus(level, size_range_table(totals), out);
    print_by_locus(level, garza_williamson_table(), out);
    print_by_locus(level, modified_garza_williamson_table(totals), out);
}

}  // namespace korv
