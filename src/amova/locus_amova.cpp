#include "amova/locus_amova.hpp"

#include <optional>

#include "amova/design_run.hpp"
#include "amova/locus_results.hpp"
#include "amova/locus_tables.hpp"
#include "amova/over_loci_table.hpp"
#include "amova/project_data.hpp"
#include "core/errors.hpp"
#include "core/progress.hpp"
#include "project/tree_links.hpp"
#include "samples/project_distances.hpp"
#include "settings/settings_printout.hpp"

namespace korv {
namespace {

void analyse_locus(const Project& project, int locus, const OneLocusData& data, AMOVA_table& table) {
    LocusAmova& record = table.locus_results.emplace_back();
    record.locus_index = locus;
    const TriMat distances = calc_dist_matrix(project, locus, data.alleles());
    const std::optional<Amova> amova = run_design(table.design, data.layout(), distance_view(distances));
    if (!amova) return;
    record.computed = true;
    record.results = amova->results();

    const settings& options = project.calc_settings;
    const AmovaDesign& design = amova->design();
    if (options.PopSpecificFST && design.has_population_FST()) {
        const std::vector<double> values = amova->population_FST();
        record.population_indices.assign(values.begin(), values.end());
    } else if (options.PopSpecificFIS && design.has_population_FIS()) {
        record.population_indices = amova->population_FIS();
    }
    if (const BatchPlan plan = square_root_batches(options.NumPermutationsAMOVA); plan.count() > 0) {
        record.p_values = table.test_locus(*amova, plan, with_progress(design));
    }
}

/// Runs the project's design on each polymorphic locus, under the project's settings, and writes only to the
/// log. Fails when there is a locus to analyse but the structure cannot carry an AMOVA.
std::optional<AMOVA_table> analyse_loci(const Project& project) {
    const int num_loci =
        project.haplo_list.empty() ? 0 : static_cast<int>(project.haplo_list[0].alleles.size());
    AMOVA_table table;
    table.design = choose_design(project);
    OneLocusData data(project);
    for (int locus = 0; locus < num_loci; ++locus) {
        progress.advance(1);
        if (!project.allele_db.loci[locus].is_polymorphic(project.profile.MissingData)) {
            table.single_allele_loci.push_back(locus);
            continue;
        }
        if (!data.build_one_loci_sample(locus)) continue;
        if (table.locus_results.empty() && !IsAmovaStructure(project.structure)) {
            global_errors.report(Severity::warning, "Project::AMOVA()", Message::invalid_data_after_check);
            return std::nullopt;
        }
        analyse_locus(project, locus, data, table);
    }
    return table;
}

void print_heading(std::ostream& out, const Project& project) {
    const settings& options = project.calc_settings;
    out << '\n' << boxed("Locus by locus AMOVA:", '*', 20) << '\n';
    // A single site is never corrected for multiple hits.
    const int method = project.profile.sequence_data() ? 0 : options.DistanceMethodAMOVA;
    print_distance_method(out, options, "Distance method for locus-by-locus analysis: ", method);
    out << '\n';
}

void write_summary_rows(const AMOVA_table& table, std::string_view project_path) {
    for (const LocusAmova& locus : table.locus_results) {
        AmovaSummaryRow row(project_path);
        if (locus.computed && table.permutations() > 0) {
            row.add_tests(*table.design, table.permutations(), locus.p_values);
        }
    }
}

void print_single_allele_loci(std::ostream& out, std::span<const int> loci) {
    constexpr std::size_t loci_per_line = 30;
    out << "List of loci with only one allele:\n" << rule('-', 34) << "\n\n";
    for (std::size_t k = 0; k < loci.size(); ++k)
        out << loci[k] + 1 << ((k + 1) % loci_per_line == 0 ? " \n" : " ");
    out << '\n';
}

void print_tables(Document& document, const AMOVA_table& table, const Project& project) {
    const settings& options = project.calc_settings;
    const std::vector<std::string> names = population_names(project.structure);
    if (options.PopSpecificFST && table.design && table.design->has_population_FST()) {
        print_population_tables(document, table, FixationIndex::FST, names);
    }
    print_table(document, table, project.samples);
    if (options.PopSpecificFIS && table.design && table.design->has_population_FIS()) {
        if (project.samples.group_level) {
            add_comp_sum_link(document, 2, project.samples, "LBL_GR_AMOVA_FIS", "FIS per group per locus");
        } else {
            add_comp_sum_link(document, 2, project.samples, "LBL_POP_AMOVA_FIS", "FIS per pop per locus");
        }
        print_population_tables(document, table, FixationIndex::FIS, names);
    }
}

}  // namespace

void locus_by_locus_amova(const Project& project, Document& document) {
    print_heading(document, project);
    const std::optional<AMOVA_table> table = analyse_loci(project);
    if (!table) return;
    write_summary_rows(*table, project.calc_settings.current_project_path);
    current_message_stream() << "\tEnd of locus-by-locus computations\n";

    print_single_allele_loci(document, table->single_allele_loci);
    document.add_result_link(2, project.samples.group_level ? "gr_Loc_by_Loc_AMOVA" : "pop_Loc_by_Loc_AMOVA",
                             "Locus by locus AMOVA");
    document << '\n' << boxed("AMOVA Results for polymorphic loci only:", '-', 40) << '\n';
    current_message_stream() << "\tPrinting locus-by_locus AMOVA results in table...";
    print_locus_table(document, *table);
    current_message_stream() << " done!\n";
    if (!table->locus_results.empty()) print_tables(document, *table, project);
    document << '\n';
}

}  // namespace korv
