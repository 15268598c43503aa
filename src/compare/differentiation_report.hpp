#pragma once

#include "project/samples.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Runs and prints the exact tests of differentiation; nothing for a single sample or for recessive
/// genotypes. Genotypes of known phase must have been turned into haplotype entries.
void make_all_tests(const Samples& samples, const settings& options, Document& out);

}  // namespace korv
