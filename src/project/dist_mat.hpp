#pragma once

#include <string>
#include <vector>

#include "core/matrices.hpp"

namespace korv {

class Document;

/// Distances between haplotypes, given by the user or computed. Rows are the haplotypes' `id`s.
struct DistMat : TriMat {
    std::string MatrixName;
    /// The number of haplotypes; 0 when there is no matrix.
    int MatrixSize = 0;
    /// One label for each row, or none at all.
    std::vector<std::string> HaplLabels;
    /// Whether all distinct haplotypes are at distance 1. Such a matrix stores no cells: read it with
    /// `distance`.
    bool uniform = false;

    double distance(int i, int j) const { return uniform ? i != j : (*this)(i, j); }

    /// Makes a matrix of `size` unlabelled haplotypes at distance 0.
    void resize(int size);

    /// Makes a uniform matrix of `size` unlabelled haplotypes.
    void make_uniform(int size);
};

/// Writes the matrix as a [[DistanceMatrix]] block; nothing when its size is 0.
Document& operator<<(Document& document, const DistMat& matrix);

}  // namespace korv
