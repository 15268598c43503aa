#include "amova/design_run.hpp"

#include <ostream>

#include "core/errors.hpp"
#include "core/progress.hpp"
#include "settings/summary_files.hpp"

namespace korv {
namespace {

/// One column for each key, filled up to four with zeros.
template <class Key, class ValueOf>
void write_columns(std::ostream& out, const std::vector<Key>& keys, ValueOf value_of) {
    for (std::size_t k = 0; k < component_names.size(); ++k) {
        out << (k == 0 ? "" : "\t") << (k < keys.size() ? value_of(keys[k]) : 0);
    }
}

}  // namespace

std::optional<Amova> run_design(const AmovaDesign* design, const AmovaLayout& layout,
                                DistanceView distances) {
    if (!design || design->levels.empty()) return std::nullopt;
    std::optional<Amova> amova = Amova::analyse(*design, layout, distances);
    if (!amova) global_errors.report(Severity::error, design->reporter, Message::ill_defined_structure);
    return amova;
}

TestOptions with_progress(const AmovaDesign& design) {
    TestOptions options;
    // The run's estimate of its work allows for three tests in every design.
    options.on_progress = [weight = design.tests.size() == 1 ? 3.0 : 1.0] { progress.advance(weight); };
    return options;
}

AmovaSummaryRow::AmovaSummaryRow(std::string_view project_path)
    : out_(summary_stream(SummaryFile::amovares)) {
    if (out_) *out_ << project_path << '\t';
}

AmovaSummaryRow::~AmovaSummaryRow() {
    if (out_) *out_ << '\n';
}

void AmovaSummaryRow::write_batch_columns(const AmovaDesign& design, const amova_results& results) {
    if (!out_) return;
    write_columns(*out_, design.levels, [&](Level level) { return results.df[level]; });
    write_columns(*out_ << '\t', design.levels, [&](Level level) { return results.variance[level]; });
    write_columns(*out_ << '\t', design.summary_order,
                  [&](FixationIndex index) { return results.index(index); });
}

void AmovaSummaryRow::add_tests(const AmovaDesign& design, std::int64_t permutations,
                                const PerLevel<double>& p_values) {
    if (!out_) return;
    write_columns(*out_ << '\t' << permutations << '\t', design.levels,
                  [&](Level level) { return p_values[level]; });
}

}  // namespace korv
