#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "project/population.hpp"

namespace korv {

/// The samples of a project, or its pooled groups, in order. Iterating yields `Population&`.
class Samples {
    using Owner = std::unique_ptr<Population>;

    template <class Sample>
    struct Iterator {
        using value_type = Population;
        using difference_type = std::ptrdiff_t;

        std::vector<Owner>::const_iterator position;

        Sample& operator*() const { return **position; }
        Iterator& operator++() { return ++position, *this; }
        Iterator operator++(int) { return {position++}; }
        bool operator==(const Iterator&) const = default;
    };

public:
    ProfileSettings profile;
    /// Whether the samples are pooled groups.
    bool group_level = false;

    int size() const { return static_cast<int>(samples_.size()); }
    bool empty() const { return samples_.empty(); }
    Population& operator[](int position) { return *samples_[position]; }
    const Population& operator[](int position) const { return *samples_[position]; }
    Iterator<Population> begin() { return {samples_.begin()}; }
    Iterator<Population> end() { return {samples_.end()}; }
    Iterator<const Population> begin() const { return {samples_.begin()}; }
    Iterator<const Population> end() const { return {samples_.end()}; }

    /// Appends a sample, whose name must not change afterwards. Samples keep their addresses.
    Population& add(Owner sample);

    /// The sum of the samples' sizes as they were added.
    double gene_copies() const { return gene_copies_; }

    /// The first sample of that name, or null.
    Population* find(std::string_view name) const;

    void set_allele_db(TAlleleDB* db);
    void set_all_pseudo_hapl();

    /// Derives every sample's haplotype entries from its phenotypes, appending new haplotypes to
    /// `haplotypes`. Afterwards the counts of `haplotypes` are those of these samples alone.
    void genot_to_gam_data(Haplo_DB& haplotypes);

private:
    std::vector<Owner> samples_;
    std::unordered_map<std::string_view, Population*> by_name_;
    double gene_copies_ = 0.0;
};

}  // namespace korv
