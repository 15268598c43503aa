#include "stats/locus_table.hpp"

#include <cstdint>
#include <functional>
#include <iomanip>
#include <string_view>
#include <utility>
#include <vector>

#include "core/number_format.hpp"

namespace korv {
namespace {

constexpr int label_width = 6;
constexpr int real_decimals = 5;
constexpr int mean_count_decimals = 3;

struct Column {
    PaddedText upper_title;
    std::string_view title;
    int width;
    bool whole_numbers;
    std::function<double(const LocusDiversity&)> value;
};

std::vector<Column> columns_for(const ProfileSettings& profile) {
    std::vector<Column> columns = {
        {padded("gene", 15), "copies", 10, true, &LocusDiversity::gene_copies},
        {padded("Num.", 9), "alleles", 10, true, &LocusDiversity::num_alleles},
    };
    if (profile.GenotypicData)
        columns.push_back({padded("Obs.", 12), "Het.", 10, false, &LocusDiversity::obs_het});
    columns.push_back(
        {padded("Exp.", profile.GenotypicData ? 10 : 12), "Het", 10, false, &LocusDiversity::exp_het});
    if (profile.DataType == DataType::microsat) {
        columns.push_back({padded("Allelic", 10), "range", 10, true, &LocusDiversity::allelic_range});
        columns.push_back({padded("G-W", 11), "stat.", 12, false, &LocusDiversity::gw_stat});
    }
    return columns;
}

void print_titles(std::ostream& out, const std::vector<Column>& columns) {
    out << padded("Num.", 15) << '\n';
    for (const Column& column : columns) out << column.upper_title;
    out << '\n' << padded("Locus#", label_width);
    for (const Column& column : columns) out << padded(column.title, column.width);
    out << '\n';
}

void print_row(std::ostream& out, const std::vector<Column>& columns, const LocusDiversity& row) {
    out << padded(row.locus + 1, label_width);
    for (const Column& column : columns) {
        if (column.whole_numbers) {
            out << padded(static_cast<std::int64_t>(column.value(row)), column.width);
        } else {
            out << fixed(column.value(row), column.width, real_decimals);
        }
    }
    out << '\n';
}

void print_means(std::ostream& out, const std::vector<Column>& columns,
                 const std::vector<LocusDiversity>& rows) {
    for (const auto& [label, part] :
         {std::pair{"Mean", &Estimate::value}, std::pair{"s.d.", &Estimate::sd}}) {
        out << padded(label, label_width);
        for (const Column& column : columns) {
            out << fixed(mean_over(rows, column.value).*part, column.width,
                         column.whole_numbers ? mean_count_decimals : real_decimals);
        }
        out << '\n';
    }
}

}  // namespace

void print_locus_diversity(PopGenetics& sample, std::ostream& out) {
    if (sample.profile.DataType == DataType::frequency) return;
    sample.results.locus_table = compute_locus_diversity(sample);
    const std::vector<LocusDiversity> rows = polymorphic_loci(sample.results.locus_table, sample);
    const std::vector<Column> columns = columns_for(sample.profile);
    const Rule line = rule('-', sample.profile.DataType == DataType::microsat ? 69 : 49);

    out << std::right << std::fixed << std::showpoint << std::setprecision(real_decimals);
    out << "\n\nResults are only shown for polymorphic loci\n" << line << '\n';
    print_titles(out, columns);
    out << line << '\n';
    for (const LocusDiversity& row : rows) print_row(out, columns, row);
    out << line << '\n';
    if (rows.size() >= 2) {
        print_means(out, columns, rows);
        out << line << '\n';
    }
    out << '\n';
}

}  // namespace korv
