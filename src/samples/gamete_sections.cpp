#include "core/timed_step.hpp"
#include "equilibrium/hardy_weinberg.hpp"
#include "equilibrium/linkage.hpp"
#include "phase/em_task.hpp"
#include "phase/qph_task.hpp"
#include "samples/sections.hpp"
#include "stats/haplotype_frequencies.hpp"

namespace korv {

void haplotype_frequency_section(SampleAnalysis& analysis) {
    if (analysis.sample.profile.unphased_genotypes()) {
        progress.print_progress("Computing ML haplotype frequencies ...");
        const settings& options = analysis.options;
        if (options.GibbsInferGamPhase)
            analysis.phases = comp_gam_phase_QPH(analysis.sample, options, analysis.out);
        if (options.ComputeAllHaplotypesEM || options.ComputeAllAllelesEM) {
            comp_gam_phase_EM(analysis.sample, options, analysis.out);
        }
        return;
    }
    progress.print_progress("Computing ML haplotype frequencies ... ");
    current_message_stream() << "\tComputing haplotype frequencies ...\n";
    calc_hapl_dat_hapl_freq(analysis.sample, analysis.options, analysis.out);
    current_message_stream() << "\tdone!\n";
}

void linkage_section(SampleAnalysis& analysis) {
    progress.print_progress("Testing linkage disequilibrium ...");
    if (!analysis.identify_haplotypes()) return;
    if (analysis.sample.profile.unphased_genotypes()) {
        current_message_stream() << "\tTesting linkage disequilibrium (phenotypic data)...\n";
        calc_all_link_des(analysis.sample, analysis.options, analysis.out);
        current_message_stream() << "\tdone !\n\n";
    } else {
        const TimedStep step("\tTesting linkage disequilibrium (haplotypic data)...\n");
        calc_all_gam_des(analysis.sample, analysis.options, analysis.out);
    }
}

void hardy_weinberg_section(SampleAnalysis& analysis) {
    progress.print_progress("Testing Hardy-Weinberg equilibrium ...");
    const TimedStep step("\tTesting Hardy-Weinberg equilibrium ...");
    make_hw_test(analysis.sample, analysis.options, analysis.out);
}

}  // namespace korv
