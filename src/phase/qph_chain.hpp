#pragma once

#include <array>
#include <vector>

#include "phase/qph_counter.hpp"
#include "phase/qph_sample.hpp"

namespace korv {

struct QphParameters {
    /// The prior weight of any haplotype.
    double alpha = 0.01;
    /// The weight of a gamete that differs from a haplotype at one site.
    double epsilon = 0.01;
    /// Damps the odds by which windows are compared.
    double gamma = 0.0;
    /// How many known sites on each side of a heterozygous one, itself included, a window may hold.
    /// With 0 only the heterozygous sites count; when negative, all sites do.
    int influence_zone = 5;
    /// The probability that an update is a recombination step.
    double recombination_rate = 0.0;
};

/// The Markov chain of the QPH algorithm over the phases of all individuals of a sample.
///
/// The phase of a heterozygous site is drawn by how common the resulting haplotypes are among the other
/// individuals, within a window of neighbouring sites. Windows grow and shrink towards the one that decides
/// most clearly, and so follow the local linkage disequilibrium.
class QphChain {
public:
    /// Starts from random phases.
    QphChain(const TGenotSample& sample, const QphParameters& parameters);

    /// The individuals with two or more heterozygous sites.
    int num_ambiguous() const { return static_cast<int>(ambiguous_.size()); }

    const Phase& phase(int individual) const { return phases_[individual]; }

    /// Visits every heterozygous site of one ambiguous individual drawn at random. There must be one.
    void update();

private:
    /// A run of considered positions, from `first` to `last`.
    struct Window {
        int first = 0;
        int last = 0;
        /// The heterozygous positions within it; never fewer than two.
        int num_het = 2;
    };
    /// What the other individuals say of a focal site through one window.
    struct Evidence {
        double for_keeping;
        double for_exchanging;
        /// The odds for the likelier choice, less 1.
        double decisiveness;
        /// The square root of the weights of the four candidate haplotypes.
        double weight;
    };
    struct HetSite {
        int position;
        bool visited = false;
        /// Left and right. The outermost sites use only the first: the weight of the second stays 0.
        std::array<Window, 2> windows{};
        std::array<double, 2> weights{};
    };
    struct Ambiguous {
        int index;
        /// The sites that windows may hold, and which of them are heterozygous.
        std::vector<int> considered;
        std::vector<char> is_het;
        std::vector<HetSite> het_sites;
        std::vector<int> visiting_order;
    };
    enum class End { none, left, right };

    Ambiguous findHetSites(const TGenotSample& sample, int index) const;
    Evidence evaluate(const Ambiguous& individual, const HetSite& focal, Window window) const;
    void exchange(int individual, int site);
    void decide(const Ambiguous& individual, const HetSite& focal, const Evidence& evidence);

    void first_visit(Ambiguous& individual, int k);
    void pseudoGibbsStep(const Ambiguous& individual, HetSite& focal);
    End grow(const Ambiguous& individual, const HetSite& focal, Window& window, Evidence& evidence) const;
    void shrink(const Ambiguous& individual, const HetSite& focal, End grown, Window& window,
                Evidence& evidence) const;
    void recombinationStep(Ambiguous& individual, int k);

    QphParameters parameters_;
    GameteCounter counter_;
    std::vector<Phase> phases_;
    std::vector<Ambiguous> ambiguous_;
};

}  // namespace korv
