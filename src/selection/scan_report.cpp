#include "selection/scan_report.hpp"

#include <algorithm>
#include <string>

#include "core/files.hpp"
#include "core/progress.hpp"
#include "selection/null_distribution.hpp"
#include "settings/summary_files.hpp"

namespace korv {
namespace {

constexpr double monomorphic = -1.0;
constexpr double least_p_value = 1e-7;

struct IndexTest {
    double index = 0.0;
    double p_value = monomorphic;
};

struct LocusTest {
    int number;
    double heterozygosity;
    IndexTest FST;
    IndexTest FCT;
};

NullDistribution null_distribution(std::span<const ScanRecord> records, double ScanRecord::*index) {
    std::vector<NullDistribution::Point> points;
    for (const ScanRecord& record : records) points.push_back({record.heterozygosity, record.*index});
    return NullDistribution(std::move(points));
}

IndexTest test_index(const NullDistribution& null, double index, double heterozygosity) {
    if (heterozygosity == 0.0) return {index, monomorphic};
    const double p_value = null.calc_pvalue_from_sims(index, heterozygosity).value_or(beyond_simulations);
    if (p_value > 0.0) return {index, p_value};
    // Above the simulated heterozygosities, an empty tail may only reflect the lack of comparable loci.
    return {index, heterozygosity > null.highest_heterozygosity() ? beyond_simulations : least_p_value};
}

/// The last P-value of a row decides whether the row shows any.
bool uncomputed(const LocusTest& test, bool hierarchical) {
    return (hierarchical ? test.FCT : test.FST).p_value >= beyond_simulations;
}

void print_structure(Document& document, const Structure& structure) {
    document << boxed("Tested Genetic Structure:", '-', 25) << "\nNo. of groups : " << structure.NbGroups()
             << "\n\n";
    write_section(document.escaping(), structure);
    document << '\n' << rule('-', 25) << "\n\n";
}

void print_model(std::ostream& out, const ScanPlan& plan) {
    const std::string_view title = plan.hierarchical ? "Hierarchical island model:" : "Finite island model:";
    out << boxed(title, '-', std::ssize(title));
    if (plan.hierarchical) {
        out << "No. of simulated groups:                 " << padded(plan.groups, 8)
            << "\nNo. of simulated demes per groups:       ";
    } else {
        out << "No. of simulated demes:       ";
    }
    out << padded(plan.demes, 8)
        << "\nNo. of coalescent simulations performed: " << padded(plan.simulations, 8) << "\n\n";
}

void print_tests(Document& document, const ScanPlan& plan, std::span<const LocusTest> tests) {
    const Section section(document, {"detSel_FStat_Pval"});
    print_model(document, plan);
    const Rule line = rule('=', plan.hierarchical ? 84 : 53);
    document << line << '\n'
             << padded("Locus", 8) << padded("Obs. Het. BP", 15) << padded("Obs. FST", 15)
             << padded("FST P-value", 15);
    if (plan.hierarchical) document << padded("Obs FCT", 15) << padded("FCT P-value", 15);
    document << "\t(if P-value=2 -> uncomputed value due to Obs.Het.BP out" << (plan.hierarchical ? "" : ".")
             << " of simulated bounds)\n"
             << line << '\n';
    for (const LocusTest& test : tests) {
        document << padded(test.number, 8) << fixed(test.heterozygosity, 15, 8);
        for (const IndexTest& index : {test.FST, test.FCT}) {
            document << fixed(index.index, 15, 8);
            if (uncomputed(test, plan.hierarchical)) {
                document << padded("2", 15);
            } else {
                document << fixed(index.p_value, 15, 8);
            }
            if (!plan.hierarchical) break;
        }
        document << '\n';
    }
    document << line << "\n\n";
}

void print_quantiles(Document& document, const std::string& index, const NullDistribution& null) {
    constexpr int steps = 19;
    const Section section(document, {"detSel_" + index + "_CI"});
    document << rule('-', 94) << '\n'
             << padded("Het. BP.", 10) << padded(index + " null distribution quantiles", 60) << '\n'
             << blanks(14) << rule('-', 80) << '\n'
             << blanks(10);
    for (const double level : quantile_levels) document << fixed(level, 12, 2);
    document << '\n' << blanks(4) << rule('-', 91) << '\n';
    const double lowest = null.lowest_heterozygosity();
    for (int step = 0; step <= steps; ++step) {
        const double heterozygosity = lowest + (null.highest_heterozygosity() - lowest) * step / steps;
        document << fixed(heterozygosity, 10, 6);
        for (const double quantile : null.calc_null_quantiles(heterozygosity)) {
            if (quantile <= 1.0) {
                document << fixed(quantile, 12, 6);
            } else {
                document << blanks(12);
            }
        }
        document << '\n';
    }
    document << rule('-', 94) << "\n\n";
}

bool write_observed_file(const std::string& path, bool hierarchical, std::span<const LocusTest> tests) {
    OutputFile out(path);
    out << "Locus\tObs. Het. BP\tObs FST\tFST P-value" << (hierarchical ? "\tObs FCT\tFCT P-value\t" : " ")
        << "(if P-value=2 -> uncomputed value because Obs.Het.BP is out of simulated bounds)\n";
    for (const LocusTest& test : tests) {
        out << test.number << '\t' << general(test.heterozygosity);
        for (const IndexTest& index : {test.FST, test.FCT}) {
            out << '\t' << general(index.index) << '\t'
                << general(uncomputed(test, hierarchical) ? beyond_simulations : index.p_value);
            if (!hierarchical) break;
        }
        out << '\n';
    }
    return out.finish();
}

void write_outlier_counts(std::ostream& out, std::span<const LocusTest> tests, IndexTest LocusTest::*which,
                          double mean) {
    for (const bool high : {false, true}) {
        for (const double threshold : {0.001, 0.005, 0.01, 0.025, 0.05}) {
            out << '\t' << std::ranges::count_if(tests, [&](const LocusTest& test) {
                const auto [index, p_value] = test.*which;
                return p_value != monomorphic && p_value <= threshold && (high ? index > mean : index < mean);
            });
        }
    }
}

void write_summary_row(const settings& options, const ScanPlan& plan, std::span<const LocusTest> tests) {
    std::ostream* out = summary_stream(SummaryFile::selectionDetection);
    if (!out) return;
    const auto tested = std::ranges::count_if(tests, [](const LocusTest& test) {
        return test.FST.p_value != monomorphic && test.FST.p_value < beyond_simulations;
    });
    *out << options.current_project_path << '\t' << plan.simulations << '\t' << tested;
    write_outlier_counts(*out, tests, &LocusTest::FST, plan.FST);
    if (plan.hierarchical) write_outlier_counts(*out, tests, &LocusTest::FCT, plan.FCT);
    *out << '\n';
}

}  // namespace

void report_scan(const Project& project, const ScanPlan& plan,
                 std::span<const std::optional<LocusStatistics>> observed,
                 std::span<const ScanRecord> simulated, Document& document) {
    const NullDistribution null_FST = null_distribution(simulated, &ScanRecord::FST);
    const NullDistribution null_FCT = null_distribution(simulated, &ScanRecord::FCT);
    std::vector<LocusTest> tests;
    int number = 0;
    for (const std::optional<LocusStatistics>& locus : observed) {
        progress.work_done += 1;
        progress.print_progress("Detecting loci under selection: Calculating pValue of " +
                                std::to_string(++number) + '/' + std::to_string(observed.size()) +
                                " locus ... ");
        if (!locus) continue;
        const double heterozygosity = locus->heterozygosity();
        tests.push_back({number, heterozygosity, test_index(null_FST, locus->FST, heterozygosity),
                         plan.hierarchical ? test_index(null_FCT, locus->FCT, heterozygosity) : IndexTest{}});
    }

    const settings& options = project.calc_settings;
    const bool written =
        write_observed_file(options.beside_results("fdist2_ObsOut.txt"), plan.hierarchical, tests);
    print_structure(document, project.structure);
    print_tests(document, plan, tests);
    print_quantiles(document, "FST", null_FST);
    if (plan.hierarchical) print_quantiles(document, "FCT", null_FCT);
    if (written) {
        document
            << "Additional results can be found in files \"fdist2_ObsOut.txt\" and  \"fdist2_simOut.txt\"\n"
               "File \"fdist2_ObsOut.txt\" contains observed F-statistics and their associated p-values\n"
               "File \"fdist2_simOut.txt\" contains all simulated heterozygosities and F-statistics\n"
               "These files can be used to produce graphical representations of observed  vs. simulated "
               "data\n\n";
    }
    progress.print_progress("Detecting loci under selection: done ... ");
    write_summary_row(options, plan, tests);
}

}  // namespace korv
