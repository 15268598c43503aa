#pragma once

#include <vector>

#include "core/messages.hpp"
#include "demography/mutations.hpp"
#include "project/samples.hpp"
#include "samples/site_states.hpp"
#include "samples/typed_sample.hpp"
#include "samples/variant_table.hpp"

namespace korv {

/// What the usable sites of a sample show. The numbers of transitions, transversions, substitutions and
/// indels leave out the kinds of weight 0; the numbers of sites with a substitution do not.
struct SiteCounts {
    int num_transitions = 0;
    int num_transversions = 0;
    int num_substitutions = 0;
    int num_indels = 0;  ///< also the number of indel sites: a gap counts site by site
    int num_ts_sites = 0;
    int num_tv_sites = 0;
    int num_subst_sites = 0;  ///< S, the segregating sites
    BaseCounts bases{};
};

/// Haplotypes that are texts of one character for each site. Restriction sites are treated as DNA whose
/// states are all letters other than bases, under unit weights.
class PopulSequence : public TypedSample {
public:
    using TypedSample::TypedSample;

    // What the comparison of the haplotypes used and found.
    SiteWeights weights;
    std::vector<SiteContent> site_contents;
    SiteCounts site_counts;

    /// The substitutions at usable sites summed over all pairs of gene copies: unweighted, and without
    /// indels.
    double sum_of_substitutions() const;

    /// How neutral samples of these data are simulated.
    virtual MutationProcess mutation_process(double theta, const settings& options) const = 0;

private:
    virtual Alphabet alphabet() const = 0;
    virtual SiteWeights weights_under(const settings& options) const = 0;
    virtual Message invalid_character() const = 0;
    virtual Message unequal_lengths() const = 0;

    bool check_haplotypes() override;
    bool compare_entries(const settings& options) override;
    std::optional<HaplotypeDistances> measure_distances(DistanceModel model, bool with_sd) const override;
    TriMat conventional_distances() const override;
    double sum_of_differences() const override;

    bool lengths_agree(std::string_view operation);
    bool build_arbitrary_haplotype();
    void compare_site(int site, const Alphabet& states);
    double sum_of_weighted_differences(const SiteWeights& by_kind) const;

    VariantTable variants_;
    bool lengths_reported_ = false;
};

class PopulDNA : public PopulSequence {
public:
    using PopulSequence::PopulSequence;

    MutationProcess mutation_process(double theta, const settings& options) const override;

private:
    std::string_view class_name() const override { return "PopulDNA"; }
    Alphabet alphabet() const override { return dna_alphabet(profile.MissingData); }
    SiteWeights weights_under(const settings& options) const override { return dna_weights(options); }
    Message invalid_character() const override { return Message::invalid_dna_data; }
    Message unequal_lengths() const override { return Message::dna_lengths_differ; }
};

class PopulRFLP : public PopulSequence {
public:
    using PopulSequence::PopulSequence;

    MutationProcess mutation_process(double theta, const settings& options) const override;

private:
    std::string_view class_name() const override { return "PopulRFLP"; }
    Alphabet alphabet() const override { return rflp_alphabet(profile.MissingData); }
    SiteWeights weights_under(const settings&) const override { return {}; }
    Message invalid_character() const override { return Message::invalid_rflp_data; }
    Message unequal_lengths() const override { return Message::rflp_lengths_differ; }
};

/// For each site, whether some sample can use it and shows a substitution of positive weight there.
/// Empty unless the samples hold sequences and have compared them.
std::vector<char> global_site_flags(const Samples& samples);

}  // namespace korv
