#include "run/levels.hpp"

#include "compare/assignment.hpp"
#include "core/errors.hpp"
#include "core/timed_step.hpp"
#include "run/genetic_structure.hpp"
#include "run/pooling.hpp"
#include "run/within_samples.hpp"
#include "selection/scan.hpp"
#include "settings/sum_stat.hpp"

namespace korv {
namespace {

bool has_structure_task(const settings& options) {
    return options.has(Task::amova) || options.has(Task::pairwise_fst) ||
           options.has(Task::exact_differentiation) || options.has(Task::mantel);
}

void print_level_heading(Document& document, bool group_level, const Structure& own_structure) {
    if (group_level) {
        document.add_tree_folder(2, "Groups");
        print_banner(document, "ANALYSES AT THE INTRA-GROUP LEVEL");
        document << '\n';
        write_section(document.escaping(), own_structure);
        document << '\n';
    } else {
        document.add_tree_folder(2, "Samples");
        print_banner(document, "ANALYSES AT THE INTRA-POPULATION LEVEL");
    }
}

/// Analyses the project's current samples, which are its own or the pools made from `own_structure`.
void run_level(Project& project, const Structure& own_structure, Document& document) {
    const settings& options = project.calc_settings;
    global_sum_stat.group_level = project.samples.group_level;
    if (options.has(Task::assignment)) run_assignment_test(project.samples, project.allele_db, document);
    if (options.has_within_sample_task()) {
        print_level_heading(document, project.samples.group_level, own_structure);
    }
    compute_within(project, document);
    if (has_structure_task(options)) GenStructCalculations(project, document);
}

void refuse_scan(Document& document, std::string_view reason) {
    document << "Impossible to detect outlier loci " << reason << '\n';
    current_message_stream() << "\tImpossible to detect outlier loci " << reason << '\n';
}

void scan_for_selection(Project& project, Document& document) {
    print_banner(document, "DETECTION OF LOCI UNDER SELECTION FROM GENOME SCANS BASED ON F-STATISTICS");
    document.cite(Method::selection_scan);
    document.add_result_folder(2, "_fdist2_", "Loci under selection");

    const LoggedStep step("Detecting loci under selection based on F-statistics\n");
    if (project.structure.NbGroups() == 0) {
        refuse_scan(document, "when no genetic structure is defined");
    } else if (project.profile.DataType == DataType::frequency) {
        refuse_scan(document, "with relative frequency data");
    } else {
        detect_loci_under_selection(project, project.calc_settings.UseHierarchicalIslandModel, document);
    }
    step.done("done with detection of loci under selection!");
}

void record_summary_statistics(const Project& project) {
    if (project.run_number == 1) global_sum_stat.write_header(project.profile.DataType);
    global_sum_stat.write_values(project.profile.DataType);
}

void run_group_level(Project& project, Document& document) {
    if (project.structure.NbGroups() == 0) {
        current_message_stream() << "\nNo group is defined, the analyses within groups are skipped.\n";
        return;
    }
    const PooledGroups pools(project);
    run_level(project, pools.own_structure(), document);
    record_summary_statistics(project);
}

}  // namespace

void run_levels(Project& project, Document& document) {
    if (project.calc_settings.ComputeSumStatsWithinGroups) run_group_level(project, document);
    run_level(project, project.structure, document);
    if (project.calc_settings.DetectSelectedLoci) scan_for_selection(project, document);
    record_summary_statistics(project);
}

}  // namespace korv
