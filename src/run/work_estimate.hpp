#pragma once

#include "project/samples.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The steps that the selected tasks will count on the progress line. The unit has no meaning of its own.
double estimate_work(const Samples& samples, const settings& options);

}  // namespace korv
