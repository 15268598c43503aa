#pragma once

#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

// The tests of linkage disequilibrium between all pairs of loci, which they number from 0. The sample's
// polymorphic loci must have been identified.

namespace korv {

/// For known gametic phase: exact tests, then the tables of each pair of polymorphic loci.
void calc_all_gam_des(const Population& sample, settings& options, Document& out);

/// For unknown phase: likelihood-ratio tests.
void calc_all_link_des(const Population& sample, settings& options, Document& out);

}  // namespace korv
