#include "run/genetic_structure.hpp"

#include <optional>

#include "amova/global_amova.hpp"
#include "amova/locus_amova.hpp"
#include "amova/project_data.hpp"
#include "compare/comparisons.hpp"
#include "compare/differentiation_report.hpp"
#include "core/errors.hpp"
#include "core/progress.hpp"
#include "core/timed_step.hpp"
#include "project/tree_links.hpp"
#include "run/distance_printout.hpp"
#include "samples/project_distances.hpp"

namespace korv {
namespace {

constexpr std::string_view amova_reporter = "Project::AMOVA()";

/// Beside a Mantel test, the locus-by-locus AMOVA brings that of whole haplotypes with it.
bool global_amova_selected(const settings& options) {
    return options.has(Task::amova) &&
           (options.HaplAMOVA || (options.LocByLocAMOVA && options.has(Task::mantel)));
}

bool global_step_selected(const settings& options) {
    return (options.has(Task::amova) && options.HaplAMOVA) || options.has(Task::pairwise_fst) ||
           options.has(Task::mantel);
}

void convert_genotypes(Project& project) {
    const TimedStep step("\tConverting phenotypic to haplotypic data ...\n");
    if (!project.samples[0].gametic_converted) project.samples.genot_to_gam_data(project.haplo_list);
    project.add_haplodef_alleles();
}

void detect_microsat_repeat_length(const Project& project) {
    if (project.profile.DataType == DataType::microsat) {
        current_message_stream() << "\nSkipping microsat repeat length detection\n";
    }
}

/// Returns whether F-statistics can be computed from the data; when not, says so and switches their tasks
/// off.
bool prepare_data(Project& project, Document& document) {
    settings& options = project.calc_settings;
    const bool recessive = project.profile.GenotypicData && project.profile.RecessiveData;
    const bool needs_phase =
        !recessive && project.profile.unphased_genotypes() && options.ComputeConventionalFST;
    if (needs_phase) {
        notify(document,
               "\n\nThe computation of AMOVA with the option \"CONVENTIONAL FST\" is"
               "\nnot possible with unknown gametic phase data.\n"
               "SKIPPING COMPUTATION OF GENETIC STRUCTURE\n\n");
        global_errors.report(Severity::warning, "GenStructCalculations()", Message::cannot_compute_structure);
    }
    if (project.profile.GenotypicData && !recessive) convert_genotypes(project);
    detect_microsat_repeat_length(project);
    if (recessive) {
        document << "\n\nThe computation of AMOVA and PAIRWISE FST is\nnot implemented yet with recessive "
                    "data, sorry\n";
    }
    if (!recessive && !needs_phase) return true;
    options.switch_off(Task::amova);
    options.switch_off(Task::pairwise_fst);
    return false;
}

void print_heading(const Project& project, Document& document) {
    const settings& options = project.calc_settings;
    const bool has_banner = options.amova_selected() || options.has(Task::pairwise_fst);
    if (has_banner || options.has(Task::exact_differentiation)) {
        document.add_result_folder(
            2, level_suffix(project.samples, "gen_struct"),
            project.samples.group_level ? "Genetic structure (samp=group)" : "Genetic structure (samp=pop)");
    }
    if (has_banner) document << boxed("== GENETIC STRUCTURE ANALYSIS", '=', 79) << '\n';
}

/// None when the user's matrix serves, when no analysis takes one, or after a failure.
std::optional<DistMat> compute_distances(Project& project, Document& document) {
    const settings& options = project.calc_settings;
    const bool wanted = global_amova_selected(options) || options.has(Task::mantel) ||
                        (options.has(Task::pairwise_fst) && options.UnequalPopSizeDiv) ||
                        (global_step_selected(options) && needs_pair_statistics(options, project.mantel));
    if (!wanted || !options.computes_distances()) return std::nullopt;
    std::optional<DistMat> distances = calc_dist_matrix(project, document);
    if (distances) print_amova_dist_matrix(project, *distances, document);
    return distances;
}

/// Gives each haplotype its row of the matrix.
bool link_haplotypes(Project& project, const DistMat& distances) {
    const bool computed = &distances != &project.user_dist_mat;
    if (computed ? project.haplo_list.associate_with2(distances)
                 : project.haplo_list.associate_with1(distances)) {
        return true;
    }
    global_errors.report(computed ? Severity::error : Severity::warning, amova_reporter,
                         Message::haplotypes_incompatible_with_matrix);
    return false;
}

/// Group after group, then the samples that are in none.
void number_samples(Project& project) {
    for (Population& sample : project.samples) sample.sample_index = -1;
    int next = 0;
    const auto number = [&](Population& sample) {
        if (sample.sample_index < 0) sample.sample_index = next++;
    };
    for (const TGroup& group : project.structure.Groups) {
        for (Population* sample : group) number(*sample);
    }
    for (Population& sample : project.samples) number(sample);
}

void compare_samples(const Project& project, const DistMat* distances, Document& document) {
    const settings& options = project.calc_settings;
    if (options.pairwise_report_selected()) {
        document.add_result_link(2, level_suffix(project.samples, "pairw_diff"), "Pairwise distances");
    } else if (!options.has(Task::mantel)) {
        return;
    }
    const TimedStep step("\tComputing pairwise Fst's ... \n");
    CalcPairDist(project, project.samples, distances, document);
}

/// The analyses of whole haplotypes. Without `distances`, those that need them are left out.
void run_global_step(Project& project, const DistMat* distances, Document& document) {
    const settings& options = project.calc_settings;
    if (options.HaplAMOVA) document.add_result_link(2, level_suffix(project.samples, "amova"), "AMOVA");
    const bool amova = global_amova_selected(options);
    if (amova && !IsAmovaStructure(project.structure)) {
        global_errors.report(Severity::warning, amova_reporter, Message::invalid_data_after_check);
        if (!options.has(Task::pairwise_fst)) return;
    }
    if (amova || needs_pair_statistics(options, project.mantel)) {
        if (distances && !link_haplotypes(project, *distances)) return;
        number_samples(project);
    }
    if (amova && distances) global_amova(project, distance_view(*distances), document);
    compare_samples(project, distances, document);
}

void compute_f_statistics(Project& project, const DistMat* distances, Document& document) {
    const settings& options = project.calc_settings;
    // Pairwise comparisons or a Mantel test alone announce and close a step of their own, so this one is
    // closed only where it was announced.
    std::optional<LoggedStep> step;
    if (options.HaplAMOVA || options.LocByLocAMOVA) step.emplace("\t\tComputing F statistics ...\n");
    progress.print_progress("Computing population genetic structure...");
    if (global_step_selected(options)) run_global_step(project, distances, document);
    if (options.LocByLocAMOVA) locus_by_locus_amova(project, document);
    if (step) step->done();
}

}  // namespace

void GenStructCalculations(Project& project, Document& document) {
    const settings& options = project.calc_settings;
    const bool data_fit = prepare_data(project, document);
    print_heading(project, document);

    if (options.has(Task::amova) || options.has(Task::pairwise_fst) || options.has(Task::mantel)) {
        const std::optional<DistMat> computed = compute_distances(project, document);
        const DistMat* distances = computed ? &*computed : nullptr;
        if (!options.computes_distances()) distances = &project.user_dist_mat;
        compute_f_statistics(project, data_fit ? distances : nullptr, document);
    }
    if (options.has(Task::exact_differentiation)) {
        document.add_result_link(2, level_suffix(project.samples, "exct_tests"), "Exact tests");
        make_all_tests(project.samples, options, document);
    }
}

}  // namespace korv
