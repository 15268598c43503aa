#pragma once

#include <string>
#include <string_view>

#include "project/samples.hpp"
#include "report/document.hpp"

namespace korv {

/// An anchor, told apart by `kind` and the sample's index, and a tree entry under the sample's name.
void write_tree_link(Document& document, int level, const Population& sample, std::string_view kind);

/// The anchor and the tree entry of a table that sums up all samples.
void add_comp_sum_link(Document& document, int level, const Samples& samples, std::string_view name,
                       std::string_view label);

/// The anchor suffix of a section that both levels of a run write: "_gr_" or "_pop_", then `name`.
std::string level_suffix(const Samples& samples, std::string_view name);

}  // namespace korv
