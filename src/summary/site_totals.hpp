#pragma once

#include <optional>
#include <vector>

#include "summary/level.hpp"

namespace korv {

/// The DNA sites that are usable and polymorphic within some sample, and at which the project holds two
/// different letters. A fixed difference between samples is not among them. Absent when no sequences were
/// compared.
std::optional<int> count_subst_sites(const SummaryLevel& level);

/// For each sample, the DNA sites at which it alone shows a transition or a transversion. All are 0 when
/// transitions have weight 0.
std::vector<int> count_private_subst_sites(const SummaryLevel& level);

}  // namespace korv
