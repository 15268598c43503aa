#pragma once

#include <concepts>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/number_format.hpp"
#include "settings/settings.hpp"
#include "settings/summary_files.hpp"

namespace korv {

/// One sample's row of a batch table: the quoted project path and sample name, then each inserted field after
/// a tab. The line ends with the object. Nothing is written when the batch does not keep the table.
///
///     SummaryRow(SummaryFile::fu_fs, options, sample.name) << sample_size << theta << p_value;
class SummaryRow {
public:
    /// The field of a column that has no meaning for the data.
    static constexpr std::string_view not_applicable = "none";

    SummaryRow(SummaryFile file, const settings& options, std::string_view sample_name)
        : out_(summary_stream(file)) {
        if (out_) *out_ << '"' << options.current_project_path << "\"\t\"" << sample_name << '"';
    }
    ~SummaryRow() {
        if (out_) *out_ << '\n';
    }
    SummaryRow(const SummaryRow&) = delete;
    SummaryRow& operator=(const SummaryRow&) = delete;

    SummaryRow& operator<<(std::string_view text) { return add(text); }
    SummaryRow& operator<<(std::integral auto count) { return add(count); }
    SummaryRow& operator<<(double value) { return add(fixed(value, 0, 6)); }
    SummaryRow& operator<<(const FormattedNumber& number) { return add(number); }
    /// An absent value was not computed.
    SummaryRow& operator<<(std::optional<double> value) {
        return value ? *this << *value : add(not_available);
    }

    /// The fields, or as many that say `not_applicable`.
    SummaryRow& where(bool applicable, const auto&... fields) {
        return ((applicable ? *this << fields : add(not_applicable)), ...);
    }

private:
    SummaryRow& add(const auto& field) {
        if (out_) *out_ << '\t' << field;
        return *this;
    }

    std::ostream* out_;
};

}  // namespace korv
