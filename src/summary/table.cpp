#include "summary/table.hpp"

#include <algorithm>
#include <cmath>

#include "core/estimate.hpp"
#include "project/tree_links.hpp"

namespace korv {

void print_dash_line(std::ostream& out, std::int64_t length) {
    out << rule('-', length) << '\n';
}

SummaryTable::SummaryTable(const SummaryLevel& level, const TableHead& head, Document& out)
    : level_(level), head_(head), out_(out) {
    for (const PopGenetics* sample : level.columns) {
        sample_width_ = std::max(sample_width_, static_cast<int>(sample->name.size()) + 2);
    }

    add_comp_sum_link(out, 2, level.samples, head.short_name, head.tree_label);
    out << '\n' << rule('-', std::ssize(head.title)) << '\n' << head.title;
    const bool in_element = out.xml() && !head.element.empty();
    if (in_element) out.open_section({head.element, "samp", head.samp});
    if (!in_element || head.blank_line_in_element) out << '\n';

    dash_line();
    out << std::fixed << std::showpoint << std::right << padded(head.label_heading, head.label_width);
    for (const PopGenetics* sample : level.columns) out << escaped(sample->name, sample_width_);
    out << padded("Mean", statistic_width) << padded("s.d.", statistic_width);
    if (!head.total_heading.empty()) out << padded(head.total_heading, statistic_width);
    out << '\n';
    dash_line();
}

void SummaryTable::write_number(double value, int width, const RowFormat& format) {
    if (!format.decimals) {
        out_ << padded(static_cast<std::int64_t>(value), width);
    } else if (format.scientific_from && value >= *format.scientific_from) {
        out_ << scientific(value, width, *format.decimals) << std::fixed;
    } else {
        out_ << fixed(value, width, *format.decimals);
    }
}

void SummaryTable::subtitle(std::string_view title) {
    out_ << title << '\n';
    print_dash_line(out_, std::ssize(title));
}

void SummaryTable::dash_line() {
    const int statistics = head_.total_heading.empty() ? 2 : 3;
    print_dash_line(
        out_, head_.label_width + std::ssize(level_.columns) * sample_width_ + statistics * statistic_width);
}

void SummaryTable::close_element() {
    out_.close_section(head_.element);
    if (out_.xml()) out_ << '\n';
}

void SummaryTable::write_cell(std::optional<double> value, const RowFormat& format) {
    if (!value || std::isnan(*value)) {
        out_ << padded(not_available, sample_width_);
        return;
    }
    write_number(*value, sample_width_, format);
    values_.push_back(*value);
}

void SummaryTable::write_statistics(const RowFormat& format) {
    // Later writers inherit the precision, whether or not this row has numbers.
    out_.precision(format.statistic_decimals);
    if (format.skips_absent ? values_.empty() : values_.size() < level_.columns.size()) {
        out_ << padded(not_available, statistic_width) << padded(not_available, statistic_width);
        return;
    }
    const auto [mean, sd] = mean_and_sd(values_);
    out_ << fixed(mean, statistic_width, format.statistic_decimals)
         << fixed(sd, statistic_width, format.statistic_decimals);
}

}  // namespace korv
