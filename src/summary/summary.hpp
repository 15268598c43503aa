#pragma once

#include "project/samples.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The chapter that sets the results of a level's samples side by side, once all of them have been analysed.
/// It also exports the allele frequencies when the settings ask for them.
void print_summary(const Samples& samples, const settings& options, Document& out);

}  // namespace korv
