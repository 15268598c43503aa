#pragma once

#include <vector>

#include "project/project.hpp"
#include "report/document.hpp"

namespace korv {

/// For each haplotype, by `id`, the `id` that names its class. Classes run along chains of distance 0, but
/// two haplotypes of one class that are apart (missing data allow that) both get a class of their own again.
std::vector<int> redundancy_classes(const Haplo_DB& haplotypes, const DistMat& distances);

/// Lists the identical haplotypes within and among the samples and the frequencies of their classes, and
/// merges them within each sample when the settings ask for it. Haplotypes are identical when they differ at
/// no usable locus; for frequency data, when the user's matrix says so. That matrix stays as it is, but the
/// haplotypes' `id`s do not.
bool eliminate_redond_haplodef(Project& project, Document& out);

}  // namespace korv
