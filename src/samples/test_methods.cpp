#include "samples/test_methods.hpp"

#include <utility>

#include "project/tree_links.hpp"
#include "samples/sections.hpp"

namespace korv {
namespace {

// The gates: whether the data allow a section. One that does not says so, without a banner.

bool always(SampleAnalysis&) {
    return true;
}

bool molecular_diversity_gate(SampleAnalysis& analysis) {
    if (!analysis.options.RecessiveAllelesEM) return true;
    analysis.out << "Molecular diversity indices cannot be computed \nfor recessive data\n\n";
    return false;
}

bool phase_is_known(SampleAnalysis& analysis, std::string_view name) {
    if (!analysis.sample.profile.unphased_genotypes()) return true;
    refuse_unphased(name, analysis.out);
    return false;
}

bool mismatch_gate(SampleAnalysis& analysis) {
    return phase_is_known(analysis, "Mismatch distribution");
}

// Microsatellites do not mutate to ever new alleles, as these two tests assume; they are passed over in
// silence.

bool ewens_watterson_gate(SampleAnalysis& analysis) {
    return !analysis.is(DataType::microsat) && phase_is_known(analysis, "Ewens-Watterson test");
}

bool chakraborty_gate(SampleAnalysis& analysis) {
    return !analysis.is(DataType::microsat) && phase_is_known(analysis, "Chakraborty's test");
}

void distance_matrix_step(SampleAnalysis& analysis) {
    const settings& options = analysis.options;
    if (!analysis.prepare()) return;
    if (!options.ComputeConventionalFST) {
        analysis.distances(distance_model(analysis.sample.profile.DataType, options.DistanceMethodAMOVA,
                                          options.GammaAValueAMOVA));
    } else if (!analysis.is(DataType::frequency)) {
        analysis.sample.compute_dist_mat_for_conventional_FST();
    }
}

struct Heading {
    std::string_view title;
    int rule_length;
    Method literature;
};

struct Step {
    Task task;
    bool (*gate)(SampleAnalysis&);
    void (*body)(SampleAnalysis&);
    std::optional<Heading> heading;
};

constexpr Step steps[] = {
    {Task::standard_diversity, always, standard_diversity_section,
     Heading{"Standard diversity indices", 31, Method::standard_diversity}},
    {Task::molecular_diversity, molecular_diversity_gate, molecular_diversity_section,
     Heading{"Molecular diversity indices", 32, Method::molecular_diversity}},
    {Task::mismatch, mismatch_gate, mismatch_section, Heading{"Mismatch distribution", 26, Method::mismatch}},
    {Task::haplotype_frequencies, always, haplotype_frequency_section,
     Heading{"Haplotypes frequency estimation", 36, Method::haplotype_frequencies}},
    {Task::linkage_disequilibrium, always, linkage_section,
     Heading{"Pairwise linkage disequilibrium", 36, Method::linkage_disequilibrium}},
    {Task::hardy_weinberg, always, hardy_weinberg_section,
     Heading{"Hardy-Weinberg equilibrium", 31, Method::hardy_weinberg}},
    {Task::distance_matrix, always, distance_matrix_step, std::nullopt},
    {Task::tajima, always, tajima_section,
     Heading{"Tajima's test of selective neutrality", 42, Method::tajima}},
    {Task::fu_fs, always, fu_section, Heading{"Fu's Fs test of selective neutrality", 42, Method::fu_fs}},
    {Task::ewens_watterson, ewens_watterson_gate, ewens_watterson_section,
     Heading{"Ewens-Watterson tests of selective neutrality", 50, Method::ewens_watterson}},
    {Task::chakraborty, chakraborty_gate, chakraborty_section,
     Heading{"Chakraborty's test of selective neutrality", 47, Method::chakraborty}},
};

void print_sample_heading(const Population& sample, Document& out) {
    // The two kinds look swapped, but bookmarks and scripts rely on the anchors.
    write_tree_link(out, 2, sample, sample.pooled_group ? "samp" : "group");
    out << '\n'
        << rule('=', 79) << "\n== Sample : \t" << escaped(sample.name) << '\n'
        << rule('=', 79) << "\n\n";
}

void print_heading(const Heading& heading, const Population& sample, Document& out) {
    const Rule line = rule('=', heading.rule_length);
    out << '\n'
        << line << "\n== " << heading.title << " : (" << escaped(sample.name) << ")\n"
        << line << "\n\n";
    out.cite(heading.literature);
}

}  // namespace

std::optional<PhaseEstimate> test_methods(Population& sample, settings& options, Document& out) {
    if (options.has_within_sample_task()) print_sample_heading(sample, out);
    SampleAnalysis analysis(dynamic_cast<TypedSample&>(sample), options, out);
    for (const Step& step : steps) {
        if (!options.has(step.task) || !step.gate(analysis)) continue;
        if (step.heading) print_heading(*step.heading, sample, out);
        step.body(analysis);
        if (analysis.skipped()) break;
    }
    if (options.TaskNumber == static_cast<int>(Task::allele_codes)) {
        if (options.RecessiveAllelesEM) sample.make_all_blanks();
        sample.set_all_pseudo_hapl();
    }
    return std::move(analysis.phases);
}

}  // namespace korv
