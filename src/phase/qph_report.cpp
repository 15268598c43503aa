#include "phase/qph_report.hpp"

#include <algorithm>
#include <array>

#include "phase/haplotype_table.hpp"

namespace korv {
namespace {

/// The distinct gametes of the modal phases, in order of first appearance.
struct ModalHaplotypes {
    TPopHaploDB haplotypes;
    std::vector<int> copies;
    std::vector<std::array<int, 2>> of_individual;
};

ModalHaplotypes buildHaplotypeList(const PhaseEstimate& estimate) {
    const auto& individuals = estimate.sample.individuals;
    ModalHaplotypes list{TPopHaploDB(estimate.sample.sites.size()), {}, {}};
    list.copies.resize(2 * individuals.size());
    list.of_individual.resize(individuals.size());
    for (std::size_t i = 0; i < individuals.size(); ++i) {
        for (int which = 0; which < 2; ++which) {
            const int id =
                list.haplotypes.add_haplotype(individuals[i].gamete(which, estimate.phases[i][0].phase));
            list.of_individual[i][which] = id;
            ++list.copies[id];
        }
    }
    return list;
}

int name_width(const TGenotSample& sample) {
    std::size_t width = std::string_view("Indiv. name").size();
    for (const TGenotIndividual& individual : sample.individuals)
        width = std::max(width, individual.name.size());
    return static_cast<int>(width);
}

void print_parameters(std::ostream& out, const settings& options) {
    // Alpha is not re-estimated and windows have no fixed size, so two of the lines always show 0.
    out << "\nEstimation parameters :\n"
        << rule('=', 23) << "\n\n\tBurnin                   : " << options.GibbsBurnIn
        << "\n\tSampling interval        : " << options.GibbsSamplingInterval
        << "\n\tNum. samples             : " << options.GibbsNumSamples
        << "\n\tAve. prior alpha         : " << fixed(options.GibbsAlphaInitValue, 0, 4)
        << "\n\tAve. post alpha          : " << fixed(0.0, 0, 4)
        << "\n\tEpsilon value            : " << fixed(options.GibbsEpsilonValue, 0, 4)
        << "\n\tHet. site influence zone : " << options.GibbsHetSiteInfluenceZone
        << "\n\tWindow size              : 0"
        << "\n\tGamma parameter          : " << fixed(options.GibbsGamma, 0, 4) << '\n';
}

void print_properties(std::ostream& out, const PhaseEstimate& estimate) {
    out << "\nSample properties :\n"
        << rule('=', 19) << "\n\nNum. individuals           : " << estimate.sample.individuals.size()
        << "\nNum. ambiguous individuals : " << estimate.num_ambiguous
        << "\nNum. loci                  : " << estimate.sample.reference.size()
        << "\nNum. polymorphic loci      : " << estimate.sample.sites.size() << '\n';
}

void print_modal_tables(std::ostream& out, const PhaseEstimate& estimate, int num_samples) {
    const TGenotSample& sample = estimate.sample;
    const ModalHaplotypes list = buildHaplotypeList(estimate);
    const auto print_id = [&](int id) { out << "[ " << padded(id + 1, 5) << "]\t"; };
    const auto print_alleles = [&](int id) { out << escaped(sample.tokens(list.haplotypes[id])) << '\n'; };

    out << "\nList of estimated haplotype frequencies\n"
        << rule('-', 39) << "\n\n   [ Hapl. ID]\t Hapl. freq.\tHaplotype definition\n"
        << "   ===========\t===========\t====================\n";
    for (int id = 0; id < list.haplotypes.size(); ++id) {
        out << blanks(3);
        print_id(id);
        out << padded(list.copies[id], 12) << '\t';
        print_alleles(id);
    }

    const int width = name_width(sample);
    out << "\nEstimated gametic phase of all individuals\n"
        << rule('-', 42) << '\n'
        << padded("Indiv. name\t", width) << "Phase freq.\t[ Hapl. ID]\tConstituant haplotypes\n"
        << padded("===========\t", width) << "===========\t==========\t======================\n";
    for (std::size_t i = 0; i < sample.individuals.size(); ++i) {
        const auto [first, second] = list.of_individual[i];
        const double frequency = static_cast<double>(estimate.phases[i][0].count) / num_samples;
        out << escaped(sample.individuals[i].name, width) << '\t' << fixed(frequency, 11, 3) << '\t';
        print_id(first);
        print_alleles(first);
        out << blanks(width) << '\t' << blanks(11) << '\t';
        print_id(second);
        print_alleles(second);
    }
    out << "\n\n";
}

void note_lack_of_ambiguity(std::ostream& file, const PhaseEstimate& estimate) {
    if (estimate.num_ambiguous == 0) file << "#No ambiguous individuals\n";
}

/// Ends the line that names the individual with its first gamete, and writes the second below it.
void write_gametes(std::ostream& file, const TGenotSample& sample, std::size_t individual, const Phase& phase,
                   std::string_view indent) {
    file << sample.tokens(sample.individuals[individual].gamete(0, phase)) << '\n'
         << indent << '\t' << blanks(11) << '\t'
         << sample.tokens(sample.individuals[individual].gamete(1, phase)) << '\n';
}

}  // namespace

void printResults(Document& document, const PhaseEstimate& estimate, const settings& options) {
    document << std::right << std::showpoint << '\n'
             << boxed(
                    "Estimation of gametic phase from multi-locus diploid data\n"
                    "based on a Gibbs sampling strategy",
                    '=', 55)
             << '\n';
    document.cite(Method::qph_algorithm);
    print_parameters(document, options);
    print_properties(document, estimate);
    if (estimate.num_ambiguous == 0) {
        document << "\n NO AMBIGUOUS INDIVIDUALS IN THIS SAMPLE, PHASE ESTIMATION SKIPPED\n\n";
    } else {
        print_modal_tables(document, estimate, options.GibbsNumSamples);
    }
}

void write_modal_phases(std::ostream& file, const PhaseEstimate& estimate) {
    note_lack_of_ambiguity(file, estimate);
    const int width = name_width(estimate.sample);
    const std::string indent(width, ' ');
    for (std::size_t i = 0; i < estimate.phases.size(); ++i) {
        file << padded(estimate.sample.individuals[i].name, width) << '\t' << padded(1, 11) << '\t';
        write_gametes(file, estimate.sample, i, estimate.phases[i][0].phase, indent);
    }
}

void write_drawn_phases(std::ostream& file, const PhaseEstimate& estimate) {
    note_lack_of_ambiguity(file, estimate);
    for (std::size_t i = 0; i < estimate.phases.size(); ++i) {
        file << "\t\t\t" << estimate.sample.individuals[i].name << "\t1 \t";
        write_gametes(file, estimate.sample, i, drawPhase(estimate.phases[i]), "\t\t\t");
    }
}

}  // namespace korv
