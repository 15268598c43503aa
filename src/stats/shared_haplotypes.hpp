#pragma once

// Haplotypes are identical when their distance is exactly 0. The matrix is read at their `id`s.

#include <span>

#include "project/dist_mat.hpp"
#include "project/samples.hpp"
#include "report/document.hpp"

namespace korv {

/// Lists the identical pairs of one entry of each sample, if there are any; for a sample and itself, of two
/// entries.
void print_shared_haplotypes(const Population& first, const Population& second, const DistMat& distances,
                             Document& out);

/// Lists the classes of identical haplotypes, then their counts and frequencies in each sample.
void print_out_haplo_cl(const Samples& samples, const Haplo_DB& haplotypes, const DistMat& distances,
                        Document& out);

/// Within each sample, adds every entry to the first earlier one that is identical and has the same value in
/// `classes` (indexed by `id`). Entries without copies are removed.
void merge_redond_haplodefs(Samples& samples, const DistMat& distances, std::span<const int> classes);

}  // namespace korv
