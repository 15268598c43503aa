#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/number_format.hpp"
#include "phase/qph.hpp"
#include "report/document.hpp"
#include "samples/molecular_diversity.hpp"
#include "samples/popul_sequence.hpp"
#include "settings/summary_row.hpp"

namespace korv {

/// One pass through the analyses of a sample. It does the steps that several sections need when the first
/// asks.
class SampleAnalysis {
public:
    SampleAnalysis(TypedSample& sample, settings& options, Document& out)
        : sample(sample), options(options), out(out) {}

    TypedSample& sample;
    settings& options;
    Document& out;
    /// What the QPH sampler has found, if it has run.
    std::optional<PhaseEstimate> phases;

    /// The sample, if it holds DNA or RFLP data.
    PopulSequence* sequences() const { return dynamic_cast<PopulSequence*>(&sample); }
    bool is(DataType type) const { return sample.profile.DataType == type; }
    /// For the refusal of an analysis that needs sequences.
    std::string_view data_type_word() const { return is(DataType::microsat) ? "microsatellite" : "standard"; }

    /// Whether haplotypes at distance 0 count as one. Frequency data have no distances.
    bool infers_haplotypes() const {
        return options.InferHaplotypeDefinitionFromDistanceMatrix && !is(DataType::frequency);
    }

    /// Compares the haplotypes. When that fails, the sample is `skipped`: the section and all later ones end.
    bool identify_haplotypes();
    /// The same after a check of the data.
    bool prepare();
    bool skipped() const { return identified_ == false; }

    // The haplotypes must have been identified for these.

    /// The matrix under a model, or null after an error. It is kept until another model is asked for.
    /// A correction that failed is tried again, so that every section that goes without it says so.
    const HaplotypeDistances* distances(DistanceModel model);

    /// The model that the settings select for the molecular diversity.
    DistanceModel diversity_model() const;

    /// Computes the molecular diversity and stores pi in the sample.
    const MolecularDiversity& molecular_diversity();

    /// The model that gave pi. As pi is a number of differences, that is never a proportion or a sum of
    /// squares.
    DistanceModel pi_model() const { return pi_model_; }

    /// The copies of each haplotype in decreasing order; none when the sample gets `skipped` on the way.
    const std::vector<int>& allele_classes();

    SummaryRow summary_row(SummaryFile file) const { return {file, options, sample.name}; }

private:
    std::optional<double> sum_for_pi();

    bool checked_ = false;
    std::optional<bool> identified_;
    std::optional<HaplotypeDistances> distances_;
    std::optional<MolecularDiversity> diversity_;
    DistanceModel pi_model_;
    std::optional<std::vector<int>> allele_classes_;
};

/// A real of a section. Later writers inherit the right adjustment and the decimal point with its notation.
struct Real {
    double value;
    int width;
    int precision;

    friend std::ostream& operator<<(std::ostream& out, const Real& real) {
        return out << std::right << std::showpoint << fixed(real.value, real.width, real.precision);
    }
};

/// Begins a line of a list of results.
inline std::ostream& label(std::ostream& out, std::string_view text) {
    return out << left_aligned(text, 45) << ": ";
}

/// Says that an analysis needs the gametic phase.
void refuse_unphased(std::string_view analysis, std::ostream& out);

}  // namespace korv
