#pragma once

#include <vector>

#include "core/matrices.hpp"
#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Like `haplotype_counts`, after each entry has joined the class of the first earlier one at distance 0.
/// `distances` has a row for each entry; a smaller matrix gives no classes. Counts that do not add up to the
/// sample size are reported, and returned all the same.
std::vector<int> check_hapl_freqs(const Population& sample, const TriMat& distances);

/// Lists the frequencies of a sample's known haplotypes and, with `ComputeAllAllelesEM`, those of its
/// alleles, missing data included. Writes the sample's whole row of allele_freqs.sum.
void calc_hapl_dat_hapl_freq(const Population& sample, const settings& options, Document& out);

}  // namespace korv
