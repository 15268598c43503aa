#include <cstdint>
#include <numeric>

#include "core/timed_step.hpp"
#include "samples/sections.hpp"
#include "settings/settings_printout.hpp"
#include "stats/ewens.hpp"
#include "stats/heterozygosity.hpp"
#include "stats/locus_table.hpp"
#include "stats/network_output.hpp"

namespace korv {
namespace {

/// The bases in the order in which they are printed.
constexpr std::pair<char, SiteState> printed_bases[] = {
    {'C', SiteState::c}, {'T', SiteState::t}, {'A', SiteState::a}, {'G', SiteState::g}};

std::int64_t whole_gene_copies(const Population& sample) {
    return static_cast<std::int64_t>(sample.sample_size);
}

bool shows_original_haplotypes(const SampleAnalysis& analysis) {
    return analysis.infers_haplotypes() && !analysis.sample.profile.GenotypicData;
}

void print_counts_of_loci(const SampleAnalysis& analysis) {
    const TypedSample& sample = analysis.sample;
    Document& out = analysis.out;
    out << "No. of gene copies       : " << whole_gene_copies(sample);
    if (!analysis.options.unphased_genotypes())
        out << "\nNo. haplotypes           : " << sample.num_haplotypes;
    if (shows_original_haplotypes(analysis)) {
        out << "\nNo. of original \nhaplotypes in sample     : " << sample.num_defined_haplotypes;
    }
    out << "\nNo. of loci              : " << sample.get_num_loci()
        << "\nNo. of usable loci       : " << sample.num_usable_loci << " loci with less than "
        << Real{sample.allowed_missing * 100.0, 5, 2} << " % missing data"
        << "\nNo. of polymorphic loci  : " << sample.num_polymorphic_loci << '\n';
}

void print_gene_diversity(const GeneDiversity& diversity, std::ostream& out) {
    out << "\nHaplotype-level computations\n----------------------------\n"
        << "\nSum of square freqs.     : " << Real{diversity.sum_sq_hapl_freqs, 7, 4}
        << "\nGene diversity           : " << Real{diversity.gene_div, 7, 4} << " +/- "
        << Real{diversity.gene_div_sd, 7, 4} << "\n\n(Standard deviation is for the sampling process)";
}

/// Unphased genotypes count with their gametes as written.
void write_gene_diversity_row(const SampleAnalysis& analysis) {
    if (!summary_stream(SummaryFile::gen_div)) return;
    TypedSample& sample = analysis.sample;
    SummaryRow row = analysis.summary_row(SummaryFile::gen_div);
    row << whole_gene_copies(sample) << sample.num_haplotypes;
    if (shows_original_haplotypes(analysis)) row << sample.num_defined_haplotypes;
    row << sample.get_num_loci() << sample.num_usable_loci << sample.num_polymorphic_loci
        << gene_diversity(sample).gene_div;
}

void print_sample_counts(const SampleAnalysis& analysis) {
    const TypedSample& sample = analysis.sample;
    Document& out = analysis.out;
    label(out, "Sample size") << current(sample.sample_size) << '\n';
    label(out, "No. of haplotypes") << sample.num_haplotypes << '\n';
    if (shows_original_haplotypes(analysis)) {
        label(out, "No. of original haplotypes in sample") << sample.num_defined_haplotypes;
    }
    out << '\n';
    label(out, "Allowed level of missing data") << current(100.0 * sample.allowed_missing) << " %\n";
    label(out, "Number of polymorphic loci") << sample.num_polymorphic_loci << '\n';
    label(out, "Number of usable loci") << sample.num_usable_loci << "\n\n";
}

void print_dna_sites(const PopulSequence& sample, std::ostream& out) {
    label(out, "Deletion weight") << Real{sample.weights.deletion, 12, 6} << '\n';
    label(out, "Transition weight") << Real{sample.weights.transition, 12, 6} << '\n';
    label(out, "Transversion weight") << Real{sample.weights.transversion, 12, 6} << '\n';

    const SiteCounts& counts = sample.site_counts;
    label(out, "No. of transitions") << counts.num_transitions << '\n';
    label(out, "No. of transversions") << counts.num_transversions << '\n';
    label(out, "No. of substitutions") << counts.num_substitutions << '\n';
    label(out, "No. of indels") << counts.num_indels << '\n';
    label(out, "No. of ts. sites") << counts.num_ts_sites << '\n';
    label(out, "No. of tv. sites") << counts.num_tv_sites << '\n';
    label(out, "No. of subst. sites") << counts.num_subst_sites << '\n';
    label(out, "No. of indel sites") << counts.num_indels << '\n';

    const std::int64_t total = std::reduce(counts.bases.begin(), counts.bases.end());
    for (const auto& [letter, base] : printed_bases) {
        const double percent = total == 0 ? 0.0 : 100.0 * counts.bases[static_cast<int>(base)] / total;
        label(out, std::string("Nucleotide composition ") + letter) << Real{percent, 12, 2} << " %\n";
    }
}

std::string_view name_of_pi_method(const SampleAnalysis& analysis) {
    return distance_method_name(analysis.sample.profile.DataType,
                                static_cast<int>(analysis.pi_model().metric));
}

void print_molecular_diversity(SampleAnalysis& analysis) {
    Document& out = analysis.out;
    const bool dna = analysis.is(DataType::dna);
    if (dna) print_dna_sites(*analysis.sequences(), out);
    if (!analysis.is(DataType::standard))
        label(out, "Distance method") << name_of_pi_method(analysis) << '\n';
    if (dna) label(out, "Gamma a value") << Real{analysis.options.GammaAValue, 12, 6} << '\n';

    const auto print = [&](std::string_view name, const Estimate& estimate) {
        out << '\n'
            << left_aligned(name, 46) << ": " << Real{estimate.value, 12, 6} << " +/- "
            << Real{estimate.sd, 12, 6} << '\n';
    };
    const MolecularDiversity& diversity = analysis.molecular_diversity();
    if (!analysis.options.unphased_genotypes())
        print("Mean number of pairwise differences", diversity.pairwise_diff);
    print(dna ? "Nucleotide diversity (average over loci)" : "Average gene diversity over loci",
          diversity.per_locus);
    out << "\n(Standard deviations are for both sampling and stochastic processes)\n";

    if (!analysis.options.PrintHaplDistMat && !analysis.options.PrintMinSpannNetworkPop) return;
    if (const HaplotypeDistances* matrix = analysis.distances(analysis.diversity_model())) {
        const TriMat* sd = matrix->sd ? &*matrix->sd : nullptr;
        print_dist_mat_and_mst(analysis.sample, matrix->distances, sd, analysis.options, out);
    }
}

void write_composition_row(const SampleAnalysis& analysis) {
    const BaseCounts& bases = analysis.sequences()->site_counts.bases;
    SummaryRow row = analysis.summary_row(SummaryFile::nucl_comp);
    for (const auto& [letter, base] : printed_bases) row << bases[static_cast<int>(base)];
    row << std::reduce(bases.begin(), bases.end());
}

void write_molecular_diversity_row(const SampleAnalysis& analysis, const MolecularDiversity& diversity) {
    const TypedSample& sample = analysis.sample;
    const PopulSequence* sequences = analysis.sequences();
    const SiteWeights weights = sequences ? sequences->weights : SiteWeights{};
    const SiteCounts sites = sequences ? sequences->site_counts : SiteCounts{};
    const bool dna = analysis.is(DataType::dna);
    const bool molecular = !analysis.is(DataType::frequency);

    SummaryRow row = analysis.summary_row(SummaryFile::mold_div);
    row.where(dna, weights.deletion, weights.transition, weights.transversion) << sample.allowed_missing;
    row.where(dna, sites.num_ts_sites, sites.num_tv_sites);
    row.where(sequences != nullptr, sites.num_subst_sites).where(dna, sites.num_indels);
    row << sample.num_polymorphic_loci << sample.get_num_loci() << sample.num_usable_loci;
    row.where(molecular, name_of_pi_method(analysis)).where(dna, analysis.options.GammaAValue);
    row.where(molecular, diversity.pairwise_diff.value, diversity.per_locus.value);
}

void print_theta(const std::string& name, const Estimate& theta, std::ostream& out) {
    out << std::right << '\n'
        << padded(name + " : ", 20) << Real{theta.value, 12, 6} << '\n'
        << padded("S.D. " + name + " : ", 20) << Real{theta.sd, 12, 6} << '\n';
}

void refuse_theta(std::string_view name, const SampleAnalysis& analysis) {
    analysis.out << "\nUnable to compute " << name << " for " << analysis.data_type_word() << " data type \n";
}

void estimate_theta_k(const SampleAnalysis& analysis, int alleles) {
    constexpr double alpha = 0.05;
    if (analysis.is(DataType::microsat)) return refuse_theta("theta(k)", analysis);
    if (analysis.options.unphased_genotypes()) return;
    TypedSample& sample = analysis.sample;
    const TimedStep step("\t\tComputing BMat ...\n");
    const ThetaK& theta =
        sample.results.theta_k.emplace(theta_k(static_cast<int>(sample.sample_size), alleles, alpha));
    analysis.out << std::right << '\n' << padded("Theta(k) : ", 20) << Real{theta.value, 12, 6};
    if (alleles >= max_ewens_alleles || sample.sample_size >= max_ewens_gene_copies) return;
    analysis.out << "\n95 % confidence interval limits for theta(k) : [ " << Real{theta.low, 12, 6} << ", "
                 << Real{theta.high, 12, 6} << " ]\n";
}

void estimate_thetas_from_alleles(const SampleAnalysis& analysis) {
    TypedSample& sample = analysis.sample;
    const int alleles = static_cast<int>(haplotype_counts(sample).size());
    if (alleles == sample.sample_size) {
        analysis.out << "\nUnable to compute theta(Hom) and theta(k) when all gene copies are different\n";
        return;
    }
    if (analysis.options.has(ThetaEstimator::homozygosity))
        print_theta("Theta(Hom)", theta_hom(sample), analysis.out);
    if (analysis.options.has(ThetaEstimator::allele_count)) estimate_theta_k(analysis, alleles);
}

void estimate_thetas_from_sites(const SampleAnalysis& analysis) {
    const bool from_sites = analysis.options.has(ThetaEstimator::segregating_sites);
    const bool from_pi = analysis.options.has(ThetaEstimator::pairwise_differences);
    PopulSequence* sample = analysis.sequences();
    if (!sample) {
        if (from_sites) refuse_theta("theta(S)", analysis);
        if (from_pi) refuse_theta("theta(Pi)", analysis);
        return;
    }
    SampleResults& results = sample->results;
    if (from_sites) {
        results.theta_s = theta_S(static_cast<int>(sample->sample_size), sample->site_counts.num_subst_sites);
        print_theta("Theta(S)", *results.theta_s, analysis.out);
    }
    if (from_pi) {
        results.theta_pi = theta_pi_sd(sample->sample_size, results.mean_pairwise_diff.value);
        print_theta("Theta(Pi)", *results.theta_pi, analysis.out);
    }
}

void write_theta_row(const SampleAnalysis& analysis) {
    const SampleResults& results = analysis.sample.results;
    const bool sequences = analysis.sequences() != nullptr;
    SummaryRow row = analysis.summary_row(SummaryFile::theta);
    const auto add = [&](bool applicable, const auto& theta, auto... members) {
        row.where(applicable, (theta ? std::optional((*theta).*members) : std::nullopt)...);
    };
    add(true, results.theta_hom, &Estimate::value, &Estimate::sd);
    add(sequences, results.theta_k, &ThetaK::value, &ThetaK::low, &ThetaK::high);
    add(sequences, results.theta_s, &Estimate::value, &Estimate::sd);
    add(sequences, results.theta_pi, &Estimate::value, &Estimate::sd);
}

}  // namespace

void standard_diversity_section(SampleAnalysis& analysis) {
    const TimedStep step("\tComputing standard diversity indices ...\n");
    progress.print_progress("Computing standard diversity indices ...");
    if (analysis.options.RecessiveAllelesEM) {
        analysis.out << "Most standard diversity indices cannot be computed \nfor recessive data\n\n"
                     << "No. of gene copies in sample       : " << whole_gene_copies(analysis.sample) << '\n';
        return;
    }
    if (!analysis.prepare()) return;
    print_counts_of_loci(analysis);
    print_locus_diversity(analysis.sample, analysis.out);
    if (!analysis.options.unphased_genotypes())
        print_gene_diversity(gene_diversity(analysis.sample), analysis.out);
    analysis.out << '\n';
    if (analysis.sample.profile.phased_genotypes())
        print_heterozygosity(analysis.sample.phen_db, analysis.out);
    write_gene_diversity_row(analysis);
}

void molecular_diversity_section(SampleAnalysis& analysis) {
    if (!analysis.prepare()) return;
    const bool molecular = !analysis.is(DataType::frequency);
    MolecularDiversity diversity;
    if (molecular) {
        const TimedStep step("\tComputing molecular diversity...\n");
        diversity = analysis.molecular_diversity();
    }
    print_sample_counts(analysis);
    if (molecular) print_molecular_diversity(analysis);
    estimate_thetas_from_alleles(analysis);
    estimate_thetas_from_sites(analysis);

    if (analysis.is(DataType::dna)) write_composition_row(analysis);
    write_molecular_diversity_row(analysis, diversity);
    if (analysis.options.ComputeTheta != 0 && molecular && !analysis.is(DataType::standard))
        write_theta_row(analysis);
}

}  // namespace korv
