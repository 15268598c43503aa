#pragma once

#include "project/samples.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The steps that the selected tasks will count on the progress line, for the samples and for the pools of
/// their groups. The unit has no meaning of its own.
double estimate_work(const Samples& samples, int num_groups, const settings& options);

}  // namespace korv
