#include "settings/sum_stat.hpp"

#include <sstream>
#include <string_view>
#include <utility>

#include "core/estimate.hpp"
#include "core/number_format.hpp"

namespace korv {
namespace {

enum class Shape { single, per_sample, per_pair };
enum class Scope { any_data, sequences, dna, microsat };

struct Columns {
    std::string_view name;
    Shape shape;
    Scope scope;
};

using enum Shape;
using enum Scope;

// In the order of TSumStat::Family.
constexpr Columns families[] = {
    {"K_", per_sample, any_data},
    {"Ksd_", per_sample, any_data},
    {"mean_K", single, any_data},
    {"sd_K", single, any_data},
    {"tot_K", single, any_data},
    {"H_", per_sample, any_data},
    {"Hsd_", per_sample, any_data},
    {"mean_H", single, any_data},
    {"sd_H", single, any_data},
    {"tot_H", single, any_data},
    {"S_", per_sample, sequences},
    {"Ssd_", per_sample, sequences},
    {"prS_", per_sample, dna},
    {"mean_S", single, sequences},
    {"sd_S", single, sequences},
    {"tot_S", single, sequences},
    {"D_", per_sample, sequences},
    {"Dsd_", per_sample, sequences},
    {"mean_D", single, sequences},
    {"sd_D", single, sequences},
    {"FS_", per_sample, sequences},
    {"FSsd_", per_sample, sequences},
    {"mean_FS", single, sequences},
    {"sd_FS", single, sequences},
    {"Pi_", per_sample, sequences},
    {"mean_Pi", single, sequences},
    {"sd_Pi", single, sequences},
    {"GW_", per_sample, microsat},
    {"GWsd_", per_sample, microsat},
    {"mean_GW", single, microsat},
    {"sd_GW", single, microsat},
    {"tot_GW", single, microsat},
    {"NGW_", per_sample, microsat},
    {"NGWsd_", per_sample, microsat},
    {"mean_NGW", single, microsat},
    {"sd_NGW", single, microsat},
    {"R_", per_sample, microsat},
    {"Rsd_", per_sample, microsat},
    {"mean_R", single, microsat},
    {"sd_R", single, microsat},
    {"tot_R", single, microsat},
    {"mean_D'_", per_sample, any_data},
    {"mean_R2_", per_sample, any_data},
    {"adj_D'_", per_sample, any_data},
    {"adj_R2_", per_sample, any_data},
    {"mean_adj_D'_", per_sample, any_data},
    {"mean_adj_R2_", per_sample, any_data},
    {"flank_D'_", per_sample, any_data},
    {"flank_R2_", per_sample, any_data},
    {"FIS", single, any_data},
    {"FST", single, any_data},
    {"FCT", single, any_data},
    {"FSC", single, any_data},
    {"FIT", single, any_data},
    {"FST_", per_pair, any_data},
    {"PI_", per_pair, any_data},
    {"DMUSQ_", per_pair, any_data},
};
static_assert(std::size(families) == static_cast<std::size_t>(TSumStat::Family::PAIRWISE_DMUSQR) + 1);

const Columns& columns_of(TSumStat::Family family) {
    return families[static_cast<std::size_t>(family)];
}

bool admits(Scope scope, DataType type) {
    switch (scope) {
        case sequences: return type == DataType::dna || type == DataType::rflp;
        case dna: return type == DataType::dna;
        case microsat: return type == DataType::microsat;
        default: return true;
    }
}

void write_names(std::ostream& out, std::string_view prefix, const Columns& columns, std::size_t count) {
    std::size_t row = 2;
    std::size_t column = 1;
    for (std::size_t i = 1; i <= count; ++i) {
        out << prefix << columns.name;
        if (columns.shape == per_sample) out << i;
        if (columns.shape == per_pair) out << row << '_' << column;
        out << '\t';
        if (++column == row) {
            ++row;
            column = 1;
        }
    }
}

}  // namespace

void TSumStat::store(Family family, std::vector<double> values) {
    if (family == Family::ALL_NGW && !values.empty()) {
        const auto [mean, sd] = mean_and_sd(values);
        store(Family::MEAN_NGW, {mean});
        store(Family::SD_NGW, {sd});
    }
    if (columns_of(family).shape == single) values.resize(1);
    values_[family] = std::move(values);
}

void TSumStat::write_header(DataType data_type) {
    std::ostringstream line;
    for (const auto& [family, values] : values_) {
        const Columns& columns = columns_of(family);
        if (admits(columns.scope, data_type))
            write_names(line, group_level ? "gr_" : "", columns, values.size());
    }
    header_text += line.str() + (group_level ? "" : "\n");
}

void TSumStat::write_values(DataType data_type) {
    std::ostringstream line;
    for (const auto& [family, values] : values_) {
        if (!admits(columns_of(family).scope, data_type)) continue;
        for (const double value : values) line << general(value) << '\t';
    }
    values_text += line.str() + (group_level ? "" : "\n");
}

}  // namespace korv
