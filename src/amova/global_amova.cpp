#include "amova/global_amova.hpp"

#include <ios>
#include <new>

#include "amova/design_run.hpp"
#include "amova/null_distribution.hpp"
#include "amova/project_data.hpp"
#include "amova/table_parts.hpp"
#include "core/clock.hpp"
#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/progress.hpp"
#include "settings/settings_printout.hpp"

namespace korv {
namespace {

/// Printed for the FIS of a population without variation.
constexpr double undefined_FIS = -9.99999;

void print_report_header(Document& document) {
    document << '\n' << boxed("AMOVA design and results :", '-', 26) << '\n';
    document.cite(Method::amova);
}

void print_amova_table(Document& document, const AmovaDesign& design, const amova_results& results) {
    const Rule line = rule('-', 70);
    document << std::right << std::showpoint << line << '\n'
             << " Source of                  Sum of      Variance         Percentage\n"
             << " variation      d.f.        squares     components       of variation\n"
             << line << '\n';
    for (const Level level : design.levels) {
        const int used = print_source(document, design, level);
        document << padded(results.df[level], 19 - used) << fixed(results.ssd[level], 15, 3)
                 << fixed(results.variance[level], 15, 5) << ' ' << design.component_name(level)
                 << fixed(results.percentage(level), 17, 2) << row_end(design, level);
    }
    document << line << "\n Total" << padded(results.df.total(), 13) << fixed(results.ssd.total(), 15, 3)
             << fixed(results.variance.total(), 15, 5) << '\n'
             << line << '\n';
    const bool single = design.table_order.size() == 1;
    if (!single) document << " Fixation Indices\n";
    print_indices(document, design, results, single ? design.quirks.single_index_label : "      ");
    document << line << '\n';
}

/// The section of the result document on one analysis, with the files that go with it.
class AmovaReport {
public:
    AmovaReport(const Project& project, const AmovaLayout& layout, const Amova& amova, Document& document)
        : project_(project),
          options_(project.calc_settings),
          amova_(amova),
          design_(amova.design()),
          plan_(square_root_batches(options_.NumPermutationsAMOVA)),
          head_{local_time("%d/%m/%Y at %H:%M:%S)"), population_names(project.structure), layout.group_sizes},
          document_(document) {}

    void write(AmovaSummaryRow& summary) {
        print_report_header(document_);
        print_amova_table(document_, design_, amova_.results());
        summary.write_batch_columns(design_, amova_.results());
        if (options_.PopSpecificFST && design_.has_population_FST()) {
            print_population_table(FixationIndex::FST, amova_.population_FST());
        }
        if (plan_.count() > 0) run_tests(summary);
        if (options_.PopSpecificFIS && design_.has_population_FIS()) print_population_FIS();
    }

private:
    void run_tests(AmovaSummaryRow& summary) {
        TestOptions test_options = with_progress(design_);
        test_options.keep_values = test_options.keep_groupings = options_.KeepNullDistrib;
        test_options.test_population_FIS = options_.PopSpecificFIS;
        PerLevel<double> p_values{};
        std::vector<NullHistogram> histograms(design_.tests.size());

        print_significance_heading(document_, plan_.count());
        for (const FixationIndex index : design_.tests) {
            const Level level = design_.tested_level(index);
            if (index == FixationIndex::FIS) current_message_stream() << design_.quirks.log_before_FIS_test;
            const Stopwatch stopwatch;
            const ComponentTest test = amova_.test(level, plan_, test_options);
            if (options_.KeepNullDistrib) {
                write_null_distribution(design_.position(level), test, stopwatch.milliseconds());
                histograms[design_.position(level)] = build_histogram(test.values);
            }
            print_significance(document_, design_, index, test.tally);
            document_ << "+-" << fixed(test.tally.standard_deviation(), 0, 5) << "\n\n";
            p_values[level] = test.tally.p_value();
            if (index == FixationIndex::FIS) population_p_values_ = test.population_FIS_p_values;
        }
        summary.add_tests(design_, plan_.count(), p_values);
        if (options_.KeepNullDistrib) print_histogram(document_, amova_, histograms);
    }

    void write_null_distribution(int position, const ComponentTest& test, long long milliseconds) const {
        constexpr std::array failures{Message::missing_var_a_file, Message::missing_var_b_file,
                                      Message::missing_var_c_file, Message::missing_var_d_file};
        const std::string path = options_.make_null_distrib_names()[position];
        OutputFile file(path);
        print_null_distribution(file, head_, component_names[position], test, milliseconds);
        if (!file.finish()) {
            global_errors.report(Severity::warning, design_.reporter, failures[position]);
            return;
        }
        current_message_stream() << "\t\tdone ! (" << milliseconds << " ms)"
                                 << (position == 0 ? design_.quirks.log_before_Va_file : "")
                                 << "\tResults in file : \"" << path << "\"\n";
    }

    void print_population_FIS() {
        if (project_.samples.group_level) {
            document_.add_result_link(2, "_amova_GR_AMOVA_FIS", "FIS per group");
        } else {
            document_.add_result_link(2, "_amova_POP_AMOVA_FIS", "FIS per pop");
        }
        std::vector<double> values;
        for (const std::optional<double>& FIS : amova_.population_FIS())
            values.push_back(FIS.value_or(undefined_FIS));
        print_population_table(FixationIndex::FIS, values);
    }

    /// With a column of P-values when the populations were tested.
    void print_population_table(FixationIndex index, std::span<const double> values) {
        const bool tested = !population_p_values_.empty();
        const int width = name_column_width(head_.population_names);
        const Rule line = rule('-', width + (tested ? 41 : 16));
        document_ << '\n'
                  << rule('-', tested ? 55 : 31) << "\nPopulation specific " << name_of(index) << " indices";
        if (tested) document_ << " (" << plan_.count() << " permutations)";
        document_ << '\n'
                  << line << '\n'
                  << padded("Pop#", 6) << padded("Name", width) << padded(name_of(index), tested ? 10 : 9);
        if (tested) document_ << padded("P(Rand FIS>=Obs FIS)", 24);
        document_ << '\n' << line << '\n';
        for (std::size_t p = 0; p < values.size(); ++p) {
            document_ << padded(p + 1, 6) << escaped(head_.population_names[p], width)
                      << fixed(values[p], 10, 5);
            if (tested) document_ << fixed(population_p_values_[p], 20, 6);
            document_ << '\n';
        }
        document_ << line << "\n\n";
    }

    const Project& project_;
    const settings& options_;
    const Amova& amova_;
    const AmovaDesign& design_;
    BatchPlan plan_;
    NullFileHead head_;
    Document& document_;
    std::vector<double> population_p_values_;
};

}  // namespace

void global_amova(const Project& project, const DistanceView& distances, Document& document) {
    const settings& options = project.calc_settings;
    print_amova_header(document, project.structure);
    if (options.computes_distances()) document << '\n';
    print_distance_method(document, options, "Distance method: ", options.DistanceMethodAMOVA);

    AmovaSummaryRow summary(options.current_project_path);

    const std::optional<AmovaLayout> layout = make_layout(project.structure, distances);
    if (!layout) {
        global_errors.report(Severity::error, "Amova::initialize()", Message::array_out_of_bounds);
        return;
    }
    const std::optional<Amova> amova = run_design(choose_design(project), *layout, distances);
    if (!amova) return;
    try {
        AmovaReport(project, *layout, *amova, document).write(summary);
    } catch (const std::bad_alloc&) {
        global_errors.report(Severity::memory, amova->design().reporter, Message::not_enough_memory);
    }
}

}  // namespace korv
