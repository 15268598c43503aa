#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "project/population.hpp"

namespace korv {

inline bool is_missing(std::string_view allele, const ProfileSettings& profile) {
    return allele.size() == 1 && allele[0] == profile.MissingData;
}

/// The copies of every allele at every locus of a sample. Haplotypes are read whole, one after the other,
/// which on thousands of loci is many times faster than visiting all of them for each locus.
class AlleleTally {
public:
    /// An empty tally over the sample's loci.
    explicit AlleleTally(const Population& sample);

    int num_loci() const { return static_cast<int>(starts_.size()) - 1; }

    /// An allele that is added counts as shown, even with 0 copies.
    void add(std::span<const AlleleCode> alleles, double copies);
    void add(const TPHaploList& entries);
    void add(const TPhenotype& phenotype, double individuals);

    /// Calls `visit(code, name, copies)` for each allele shown at the locus, by increasing code.
    template <typename Visitor>
    void for_each_allele(int locus, Visitor visit) const {
        for (std::size_t cell = starts_[locus]; cell < starts_[locus + 1]; ++cell) {
            const auto code = static_cast<AlleleCode>(cell - starts_[locus]);
            if (shown_[cell]) visit(code, alleles_->name(locus, code), copies_[cell]);
        }
    }

private:
    const TAlleleDB* alleles_;
    std::vector<std::size_t> starts_{0};  // the first cell of each locus, and the end of the last
    std::vector<double> copies_;
    std::vector<int> shown_;  // not char, which could alias anything and so slows the inner loop
};

}  // namespace korv
