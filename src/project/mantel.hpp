#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/matrices.hpp"

namespace korv {

/// Where the Y matrix of a Mantel test comes from: a transform of the run's pairwise FSTs, or the user.
enum class YMatrixKind { fst, log_fst, slatkin_linear_fst, log_slatkin_linear_fst, nm, custom };

/// The name of each `YMatrixKind` in the project file.
constexpr std::array<std::string_view, 6> YMatrixTypes = {
    "fst", "log_fst", "slatkinlinearfst", "log_slatkinlinearfst", "nm", "custom"};

/// The [[Mantel]] section of a project. A project without one has no used labels.
struct Mantel {
    YMatrixKind YMatrix = YMatrixKind::fst;
    /// Whether a YMatrix line names FSTs. They then come from computed distances, even if the project has a
    /// matrix of its own; without such a line the settings decide.
    bool needs_computed_distances = false;
    /// 2 for a simple test (Y and X1), 3 for a partial one (Y, X1 and X2).
    int MatrixNumber = 0;
    /// The labels of the rows of the three matrices.
    std::vector<std::string> YMatrixLabels;
    /// The rows on which the test is run, in the order of the test.
    std::vector<std::string> UsedYMatrixLabels;
    TriMat MatY;
    TriMat MatX1;
    TriMat MatX2;

    /// Whether the test needs the pairwise FSTs of the run.
    bool uses_fst() const { return YMatrix != YMatrixKind::custom; }
};

}  // namespace korv
