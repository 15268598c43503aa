#include "stats/fu.hpp"

#include <algorithm>
#include <cmath>

#include "core/errors.hpp"
#include "core/estimate.hpp"

namespace korv {

FuStatistic::FuStatistic(double sample_size) : sample_size_(sample_size) {
    if (sample_size >= 1.0 && within_ewens_limits(sample_size, 1))
        ewens_.emplace(static_cast<int>(sample_size));
}

std::optional<double> FuStatistic::Fu_Fs(double theta, int k, bool report) const {
    const auto undefined = [report](Message why) {
        if (report) global_errors.report(Severity::warning, "PopulDNA::Fu_Fs()", why);
        return std::nullopt;
    };
    if (!(theta > 0.0)) return undefined(Message::no_diversity_for_fu_test);
    if (!within_ewens_limits(sample_size_, k)) return undefined(Message::too_many_alleles_or_genes);
    if (k < 1 || k > sample_size_) return undefined(Message::negative_s_for_fs);
    const double fs = ewens_->log_odds_of_k_or_more(k, theta);
    if (std::isnan(fs)) return undefined(Message::negative_s_for_fs);
    return std::clamp(fs, -infinity_marker, infinity_marker);
}

}  // namespace korv
