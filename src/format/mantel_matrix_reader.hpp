#pragma once

#include <optional>

#include "core/matrices.hpp"
#include "format/line_source.hpp"

namespace korv {

/// Reads a lower triangle with its diagonal, one row to a line, from the next line on. Unless the lines are
/// those of an external file, the block ends with a closing brace. A fault is logged.
std::optional<TriMat> newReadmatrixData(LineSource& source, int size, bool external);

}  // namespace korv
