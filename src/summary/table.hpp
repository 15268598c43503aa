#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "report/document.hpp"
#include "summary/level.hpp"

namespace korv {

/// How the cells of a row, and their mean and standard deviation, are written.
struct RowFormat {
    /// Absent for counts, which are truncated to integers.
    std::optional<int> decimals = 5;
    int statistic_decimals = 5;
    /// Whether the statistics cover the samples that have a value. If not, one "N.A." blanks both.
    bool skips_absent = false;
    /// From this value on a cell is in scientific notation.
    std::optional<double> scientific_from = std::nullopt;
};

constexpr RowFormat real_row{};
constexpr RowFormat count_row{std::nullopt, 3};

struct TableHead {
    std::string_view short_name;  ///< ends the anchor
    std::string_view tree_label;
    std::string_view title;
    int label_width;
    std::string_view label_heading = "Statistics";
    std::string_view element = {};  ///< around the table in the XML form; none when empty
    std::string_view samp = {};     ///< the element's attribute
    std::string_view total_heading = {};
    bool blank_line_in_element = false;
};

/// `length` dashes and a line end.
void print_dash_line(std::ostream& out, std::int64_t length);

/// A table with one column for each sample, and the unweighted mean and standard deviation of each row.
class SummaryTable {
public:
    static constexpr int statistic_width = 12;

    /// Writes the link, the title and the header row between its rules.
    SummaryTable(const SummaryLevel& level, const TableHead& head, Document& out);

    /// A whole row. `value_of` takes a sample and gives a number, or an optional one whose absence is "N.A.".
    template <class ValueOf>
    void row(std::string_view label, const RowFormat& format, ValueOf value_of) {
        open_row(label, format, value_of);
        out_ << '\n';
    }

    /// The same without the line end, for a row that has a further cell.
    template <class ValueOf>
    void open_row(std::string_view label, const RowFormat& format, ValueOf value_of) {
        out_ << padded(label, head_.label_width);
        values_.clear();
        for (const PopGenetics* sample : level_.columns) write_cell(std::invoke(value_of, *sample), format);
        write_statistics(format);
    }

    /// A cell of any column, without part in the statistics.
    void write_number(double value, int width, const RowFormat& format);

    void subtitle(std::string_view title);
    void dash_line();
    /// Ends the table's element, if the document is XML.
    void close_element();

private:
    void write_cell(std::optional<double> value, const RowFormat& format);
    void write_statistics(const RowFormat& format);

    const SummaryLevel& level_;
    TableHead head_;
    Document& out_;
    int sample_width_ = 12;
    std::vector<double> values_;  // of the row being written
};

/// A member of a result that may not have been computed.
template <class Result, class Member>
std::optional<double> member_of(const std::optional<Result>& result, Member member) {
    if (!result) return std::nullopt;
    return std::invoke(member, *result);
}

/// Gives a row one member of one of the samples' optional results.
template <class Result, class Member>
auto result_cell(std::optional<Result> SampleResults::*result, Member member) {
    return [=](const PopGenetics& sample) { return member_of(sample.results.*result, member); };
}

}  // namespace korv
