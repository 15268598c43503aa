#pragma once

#include "format/line_source.hpp"
#include "project/dist_mat.hpp"

namespace korv {

/// Whether the labels stand on one line before the rows, or each at the start of its row.
enum class LabelPosition { line, column };

/// Reads the labels and the lower triangle of a matrix of `size` haplotypes; a row may leave out its
/// diagonal. An external file needs no closing brace.
bool ReadDistanceMatrix(DistMat& matrix, int size, LabelPosition labels, LineSource& source, bool external);

}  // namespace korv
