#pragma once

#include "samples/typed_sample.hpp"
#include "samples/variant_table.hpp"

namespace korv {

/// Alleles that are only names, and frequency data. The distance is the number of usable loci with different
/// alleles. A missing allele makes no difference and nothing is rescaled, so missing data shorten distances.
class PopulStandard : public TypedSample {
public:
    using TypedSample::TypedSample;

protected:
    std::optional<HaplotypeDistances> measure_distances(DistanceModel model, bool with_sd) const override;

private:
    std::string_view class_name() const override { return "PopulStandard"; }
    bool compare_entries(const settings& options) override;
    TriMat conventional_distances() const override;
    double sum_of_differences() const override;

    VariantTable variant_table() const;
    TriMat count_differences(int at_most) const;
};

/// Alleles named by their sizes, which allow a second distance: the sum of the squared differences in size.
class PopulMicrosat : public PopulStandard {
public:
    using PopulStandard::PopulStandard;

private:
    std::string_view class_name() const override { return "PopulMicrosat"; }
    bool check_haplotypes() override;
    std::optional<HaplotypeDistances> measure_distances(DistanceModel model, bool with_sd) const override;
};

}  // namespace korv
