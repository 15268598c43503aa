#pragma once

#include <optional>
#include <string_view>

#include "demography/mismatch.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"
#include "stats/pop_genetics.hpp"

namespace korv {

/// Ends the mismatch section of a DNA or RFLP sample: fits and prints the expansion models that the settings
/// select, stores them in the sample's results, and writes its rows of the batch's mismatch tables. Those
/// rows name the distance method and, where it has one, its gamma shape.
void fit_expansion_models(PopGenetics& sample, const MismatchDistribution& mismatch,
                          std::string_view method_name, std::optional<double> gamma, const settings& options,
                          Document& document);

}  // namespace korv
