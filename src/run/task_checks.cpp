#include "run/task_checks.hpp"

#include "core/errors.hpp"
#include "core/progress.hpp"
#include "project/verification.hpp"
#include "samples/redundant_haplotypes.hpp"

namespace korv {
namespace {

constexpr auto reporter = "Project::make_run_possible()";

void skip_task(settings& options, Task task, std::string_view notice) {
    if (!options.has(task)) return;
    current_message_stream() << notice;
    options.switch_off(task);
}

void timed_step(std::string_view announcement, auto step) {
    current_message_stream() << "\t\t" << announcement;
    const Stopwatch stopwatch;
    step();
    current_message_stream() << "\n\t\tdone in " << stopwatch.milliseconds() << " ms\n";
}

/// Whether the run works on the gametes of the genotypes as haplotypes from its start.
bool needs_gametes(const ProfileSettings& profile, const settings& options) {
    if (!profile.unphased_genotypes()) return profile.GenotypicData;
    return !options.RecessiveAllelesEM &&
           (options.has(Task::standard_diversity) || options.has(Task::molecular_diversity) ||
            options.DetectSelectedLoci);
}

/// Gives every allele its code, and checks the data.
bool prepare_data(Project& project) {
    constexpr std::string_view building_alleles = "Building vectors of alleles...";
    Samples& samples = project.samples;
    if (samples.empty()) return refuse(reporter, Message::no_samples);
    samples.set_allele_db(&project.allele_db);
    samples[0].make_all_blanks();
    if (project.profile.GenotypicData) {
        timed_step(building_alleles, [&] { samples.set_all_pseudo_hapl(); });
    } else {
        timed_step(building_alleles, [&] { project.add_haplodef_alleles(); });
    }
    if (!verify_data(samples, project.haplo_list)) return false;

    if (needs_gametes(project.profile, project.calc_settings)) {
        timed_step("Processing phenotypes into pseudo-haplotypes...",
                   [&] { samples.genot_to_gam_data(project.haplo_list); });
        timed_step(building_alleles, [&] { project.add_haplodef_alleles(); });
    }
    return true;
}

/// Decides between the user's distances, computed ones, and none (conventional FST).
void choose_distances(const Project& project, settings& options) {
    const bool has_matrix = project.user_dist_mat.MatrixSize > 0;
    if (!has_matrix && !options.ComputeDistanceMatrixAMOVA && !options.ComputeConventionalFST) {
        current_message_stream()
            << "    !!!No matrix was specified in input file, Korvanel will compute it from the data\n";
    }
    if (!has_matrix || options.ComputeConventionalFST) options.ComputeDistanceMatrixAMOVA = true;

    if (project.profile.DataType != DataType::frequency) return;
    if (!has_matrix && !options.ComputeConventionalFST) {
        current_message_stream()
            << "   !!!No molecular information is available for testing genetic structure,\n"
            << "      haplotype frequencies will be used, and conventional Fst will be computed\n";
    }
    if (options.ComputeDistanceMatrixAMOVA) options.ComputeConventionalFST = true;
}

bool check_comparisons(Project& project, Document& document) {
    settings& options = project.calc_settings;
    const ProfileSettings& profile = project.profile;
    const bool phased_and_recessive = profile.phased_genotypes() && profile.RecessiveData;
    if (options.has(Task::exact_differentiation) && phased_and_recessive) {
        return refuse(reporter, Message::known_phase_with_recessive_data);
    }
    if (!profile.GenotypicData) {
        skip_task(options, Task::assignment,
                  "   !!!The computation of the likelihood of all individuals in each\n"
                  "      population is only possible for Genotypic data \n"
                  "      skipping the task...\n");
    }
    // Before the distances are chosen, since these FSTs need them too.
    if (options.has(Task::mantel) && project.mantel.uses_fst()) options.switch_on(Task::pairwise_fst);

    if (options.has(Task::amova) || options.has(Task::pairwise_fst) ||
        (profile.DataType == DataType::frequency && options.EliminateRedondHaplodefs)) {
        if (phased_and_recessive) return refuse(reporter, Message::known_phase_with_recessive_data);
        choose_distances(project, options);
    }
    if (options.amova_selected() && !IsAmovaStructure(project.structure)) {
        constexpr std::string_view notice =
            "  An AMOVA analysis was selected and no Genetic structure\n  is defined, AMOVA task is "
            "skipped.\n";
        skip_task(options, Task::amova, notice);
        document << notice;
    }
    return true;
}

void check_dememorisation(int& steps, std::string_view test) {
    constexpr int fewest_steps = 500;
    constexpr int usual_steps = 1000;
    if (steps >= fewest_steps) return;
    current_message_stream() << " Too few steps for dememorization (" << steps << " ) in " << test
                             << " disequilibrium test, setting it to " << usual_steps << "...\n";
    steps = usual_steps;
}

void drop_unsuitable_options(const ProfileSettings& profile, settings& options) {
    if (profile.DataType == DataType::frequency) options.InferHaplotypeDefinitionFromDistanceMatrix = false;
    if (options.RecessiveAllelesEM) {
        skip_task(options, Task::hardy_weinberg,
                  "   !!!Hardy-Weinberg disequilibrium test is not possible with recessive data,\n"
                  "      skipping task...\n");
    }
    // Both tests assume infinitely many alleles, which stepwise mutations do not give.
    if (profile.DataType == DataType::microsat) {
        options.switch_off(Task::ewens_watterson);
        options.switch_off(Task::chakraborty);
    }
    // Without the phase there are no haplotypes to list or to connect.
    if (profile.unphased_genotypes()) {
        options.PrintMinSpannNetworkPop = options.PrintMinSpannNetworkGlob = false;
        options.PrintDistanceMatrix = options.PrintHaplDistMat = false;
    }
}

}  // namespace

bool make_run_possible(Project& project, Document& document) {
    settings& options = project.calc_settings;
    std::ostream& log = current_message_stream();

    log << "  Checking all selected options...\n";
    if (!project.profile.GenotypicData) {
        skip_task(options, Task::hardy_weinberg,
                  "     !!!Hardy-Weinberg disequilibrium test is not possible on Haplotypic data,\n"
                  "        this task will be skipped.\n");
    }
    if (!prepare_data(project) || !check_comparisons(project, document)) return false;
    log << "  done!\n";

    log << "  check selected settings...\n";
    check_dememorisation(options.MarkovChainDememorisationStepsLD, "linkage");
    check_dememorisation(options.MarkovChainDememorisationStepsHW, "Hardy-Weinberg");
    log << "  done!\n";

    drop_unsuitable_options(project.profile, options);
    if ((options.EliminateRedondHaplodefs || options.InferHaplotypeDefinitionFromDistanceMatrix) &&
        !project.profile.unphased_genotypes()) {
        eliminate_redond_haplodef(project, document);
    }
    return true;
}

}  // namespace korv
