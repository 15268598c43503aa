#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/alleles.hpp"

namespace korv {

struct DistMat;

/// One named haplotype of a project.
struct HaploDef {
    std::string name;
    /// The data as read. With a locus separator, one stands before every allele, the first included.
    std::string definition;
    /// One code for each locus, once `build_allele_list` has run. FREQUENCY haplotypes have none.
    std::vector<AlleleCode> alleles;
    /// The haplotype's row in the distance matrix, once the list is associated with one.
    int id = -1;
    /// Gene copies over all samples.
    std::int64_t count = 0;

    void build_allele_list(TAlleleDB& db, char separator) { alleles = db.add_alleles(definition, separator); }
};

/// A haplotype as it occurs in one sample. The count can be 0, and a sample can list a haplotype twice.
struct PHaploDef {
    HaploDef* haplodef;
    int count;
};

using TPHaploList = std::vector<PHaploDef>;

/// The haplotypes of a project in order of first appearance. They keep their addresses, also when the list is
/// moved.
class Haplo_DB {
public:
    Haplo_DB() = default;
    Haplo_DB(Haplo_DB&&) = default;
    Haplo_DB& operator=(Haplo_DB&&) = default;

    std::string HaplListName = "no_name";

    int size() const { return static_cast<int>(haplotypes_.size()); }
    bool empty() const { return haplotypes_.empty(); }
    HaploDef& operator[](int position) { return haplotypes_[position]; }
    const HaploDef& operator[](int position) const { return haplotypes_[position]; }
    auto begin() { return haplotypes_.begin(); }
    auto end() { return haplotypes_.end(); }
    auto begin() const { return haplotypes_.begin(); }
    auto end() const { return haplotypes_.end(); }

    /// Appends a haplotype, whose name must not change afterwards.
    HaploDef& add(std::string name, std::string definition = {});

    /// The first haplotype of that name, or null.
    HaploDef* find(std::string_view name);

    /// Drops the haplotypes from position `count` on. No sample may still refer to them.
    void truncate(int count);

    /// Gives each haplotype the row of the matrix label that names it; fails when one has no label.
    bool associate_with1(const DistMat& matrix);

    /// Gives each haplotype its position in the list; fails when the matrix has another size.
    bool associate_with2(const DistMat& matrix);

private:
    std::deque<HaploDef> haplotypes_;
    std::unordered_map<std::string_view, HaploDef*> by_name_;
};

}  // namespace korv
