#include "selection/scan.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/progress.hpp"
#include "core/random.hpp"
#include "selection/locus_simulator.hpp"
#include "selection/scan_report.hpp"

namespace korv {
namespace {

constexpr int fewest_loci = 10;
constexpr int spare_demes = 20;
/// The work of one genealogy grows with the number of demes.
constexpr double most_demes = 1e7;
constexpr std::string_view invalid_rates =
    "\tObserved F-statistics lead to invalid migration rates. Coalescent simulations cannot be performed.\n"
    "Perform a simple AMOVA to check that all F-statistics are within the interval ]0..1[\n";

void merge_groups(Structure& structure) {
    TGroup& all = structure.Groups[0];
    for (const TGroup& group : std::span(structure.Groups).subspan(1))
        all.insert(all.end(), group.rbegin(), group.rend());
    structure.Groups.resize(1);
}

/// The target indices are the means of the observed ones, weighted by heterozygosity.
ScanPlan make_plan(const Project& project, std::span<const std::optional<LocusStatistics>> observed) {
    const settings& options = project.calc_settings;
    ScanPlan plan{.hierarchical = project.structure.NbGroups() > 1,
                  .simulations = options.NumberOfSimsForFDist2,
                  .groups = std::max(options.NumberOfGroupsForFDist2, project.structure.NbGroups()),
                  .demes = options.NumberOfDemesForFDist2};
    double total = 0.0;
    for (const auto& locus : observed) {
        if (!locus) continue;
        total += locus->heterozygosity();
        plan.FST += locus->FST * locus->heterozygosity();
        plan.FCT += locus->FCT * locus->heterozygosity();
    }
    if (total != 0.0) {
        plan.FST /= total;
        plan.FCT /= total;
    }
    return plan;
}

bool has_valid_indices(const ScanPlan& plan) {
    const auto valid = [](double index) { return index > 0.0 && index < 1.0; };
    return valid(plan.FST) && (!plan.hierarchical || valid(plan.FCT));
}

MutationModel mutation_model(DataType type) {
    switch (type) {
        case DataType::dna: return MutationModel::nucleotides;
        case DataType::rflp: return MutationModel::two_states;
        case DataType::microsat: return MutationModel::stepwise;
        default: return MutationModel::new_allele;
    }
}

/// The simulations of one plan, and what is made of them.
class Scan {
public:
    Scan(Project& project, const ScanPlan& plan, Document& document);

    void run(std::span<const std::optional<LocusStatistics>> observed);

private:
    /// Empty when the counts of the plan can be simulated.
    std::string_view fault_in_counts() const;
    std::optional<IslandModel> island_model() const;
    double theta_for(double heterozygosity) const;
    std::optional<std::vector<ScanRecord>> earlier_records() const;
    /// Adds the loci to `loci` or, for a test, to `records_` and `out`. A failure is reported.
    bool simulate(SimulatedProject& loci, std::ostream& out);
    bool run_cycle(const std::string& project_suffix);

    Project& project_;
    const settings& options_;
    ScanPlan plan_;
    Document& document_;
    /// The finite model simulates every sample, the hierarchical one those of the structure.
    std::vector<const Population*> demes_;
    SampleSizes sizes_;
    std::vector<ScanRecord> records_;
};

Scan::Scan(Project& project, const ScanPlan& plan, Document& document)
    : project_(project), options_(project.calc_settings), plan_(plan), document_(document) {
    const auto add = [&](const Population& sample) {
        demes_.push_back(&sample);
        sizes_.back().push_back(static_cast<int>(sample.sample_size));
    };
    for (const TGroup& group : project.structure.Groups) {
        sizes_.emplace_back();
        if (plan.hierarchical) {
            for (const Population* sample : group) add(*sample);
        } else {
            for (const Population& sample : project.samples) add(sample);
        }
    }
    // The deme count of a parameter file is meant for groups.
    if (!plan.hierarchical) plan_.demes = options_.NumberOfDemesForFDist2;
}

std::string_view Scan::fault_in_counts() const {
    if (plan_.simulations < 1) return "the number of simulations must be at least 1";
    if (1.0 * plan_.demes * (plan_.hierarchical ? plan_.groups : 1) > most_demes)
        return "the number of simulated demes is too large";
    if (!plan_.hierarchical) return {};
    if (plan_.groups < std::ssize(sizes_))
        return "there are fewer simulated groups than groups in the structure";
    if (std::ranges::any_of(sizes_, [&](const auto& group) { return std::ssize(group) > plan_.demes; }))
        return "there are fewer simulated demes per group than samples in a group";
    return {};
}

std::optional<IslandModel> Scan::island_model() const {
    if (!has_valid_indices(plan_)) return std::nullopt;
    if (plan_.hierarchical) return hierarchical_island_model(plan_.FST, plan_.FCT, plan_.demes, plan_.groups);
    const int samples = static_cast<int>(demes_.size());
    return finite_island_model(plan_.FST, samples > plan_.demes ? samples + spare_demes : plan_.demes);
}

/// The theta of one deme that gives the whole population about this heterozygosity, capped at about 1.
double Scan::theta_for(double heterozygosity) const {
    const double alleles = 1.0 / (1.0 - heterozygosity);
    const double whole =
        project_.profile.DataType == DataType::microsat ? (alleles * alleles - 1.0) / 2.0 : alleles - 1.0;
    const double theta = whole / (1.0 * plan_.demes * (plan_.hierarchical ? plan_.groups : 1));
    const double bound = std::min(1.0 / plan_.FST - 1.0, 1.0);
    return theta <= bound ? std::max(theta, 0.0) : 0.95 * bound;
}

std::optional<std::vector<ScanRecord>> Scan::earlier_records() const {
    const auto text = options_.UseSimFileForFDist2 ? read_file(options_.SimFileNameForFDist2) : std::nullopt;
    return read_simulations(text.value_or(""), plan_.hierarchical);
}

bool Scan::simulate(SimulatedProject& loci, std::ostream& out) {
    const double unit = project_.profile.GenotypicData ? 2.0 : 1.0;
    if (std::ranges::any_of(demes_, [&](auto* deme) { return std::fmod(deme->sample_size, unit) != 0.0; })) {
        return refuse("Samples::readPopDataFromSims sample()", Message::error_reading_haplotypic_data);
    }
    LocusSimulator simulator(island_model().value(), sizes_, mutation_model(project_.profile.DataType),
                             options_.MinDafFreq);
    SimulatedStatistics statistics(project_, demes_);
    for (int done = 1; done <= plan_.simulations; ++done) {
        progress.work_done += work_per_scan_simulation;
        if (done % 10 == 0) {
            progress.print_progress("Detecting loci under selection: " + std::to_string(done) + '/' +
                                    std::to_string(plan_.simulations) + " simulations done ... ");
        }
        // A SNP has one mutation, whatever heterozygosity is wanted.
        std::optional<double> target;
        if (!project_.profile.sequence_data())
            target = std::lerp(options_.TargetHetLowBound, options_.TargetHetHighBound, ran3());
        const std::optional<int> mutations = simulator.simulateSample(theta_for(target.value_or(0.0)));
        if (mutations && plan_.simulation_only) {
            if (plan_.loci_per_file > 0) loci.add_locus(simulator.states());
            continue;
        }
        const auto locus = mutations ? statistics.analyse(simulator.states()) : std::nullopt;
        if (!locus) {
            notify(document_, "\tProject::simulateSample(): Unable to simulate samples\n");
            return false;
        }
        write_simulation(out, plan_.hierarchical, *locus, target, *mutations);
        records_.push_back({locus->heterozygosity(), locus->FST, locus->FCT});
    }
    return true;
}

bool Scan::run_cycle(const std::string& project_suffix) {
    const std::string path = options_.beside_results("fdist2_simOut.txt");
    std::error_code missing;
    const bool reused = !records_.empty();
    const bool keep_file =
        reused && std::filesystem::equivalent(path, options_.SimFileNameForFDist2, missing);
    std::optional<OutputFile> file;
    if (plan_.files == 1 && !keep_file) write_simulation_header(file.emplace(path), plan_);

    std::ostream discard(nullptr);
    SimulatedProject loci(project_, demes_);
    if (!reused && !simulate(loci, file ? *file : discard)) return false;
    loci.write(remove_extension(options_.current_project_path) + project_suffix);
    return true;
}

void Scan::run(std::span<const std::optional<LocusStatistics>> observed) {
    std::optional<OutputFile> list;
    if (plan_.simulation_only) list.emplace(options_.result_folder + "sims.kvb");
    if (plan_.files < 1) return;

    auto earlier = earlier_records();
    if (!earlier)
        return notify(
            document_,
            "\tSimulations of a hierarchical island model cannot be reused for a finite island model\n");
    records_ = std::move(*earlier);
    const std::string_view fault = records_.empty() ? fault_in_counts() : "";
    if (!fault.empty())
        return notify(document_,
                      "\tCoalescent simulations cannot be performed: " + std::string(fault) + '\n');
    // Checked before the records of an earlier scan are overwritten
    if (records_.empty() && !island_model()) return notify(document_, invalid_rates);

    for (int cycle = 0; cycle < plan_.files; ++cycle) {
        const std::string number = std::to_string(cycle + 1);
        const std::string suffix = "_sim" + number + ".kvp";
        if (!run_cycle(suffix)) return;
        if (plan_.files == 1) break;
        progress.print_progress("Detecting loci under selection: File " + number + '/' +
                                std::to_string(plan_.files) + " with " + std::to_string(plan_.simulations) +
                                " simulated loci done ... ");
        *list << suffix << '\n';
    }
    if (!plan_.simulation_only) report_scan(project_, plan_, observed, records_, document_);
}

}  // namespace

void detect_loci_under_selection(Project& project, bool hierarchical, Document& document) {
    progress.print_progress("Detecting loci under selection ...");
    if (const int loci = project.allele_db.num_loci(); loci < fewest_loci) {
        return notify(
            document,
            "\tThe input file contains information on only " + std::to_string(loci) +
                " loci!\n\tDetecting outlier loci is not possible when fewer than 10 loci are available\n");
    }
    if (!hierarchical) merge_groups(project.structure);
    const std::vector<std::optional<LocusStatistics>> observed = observed_statistics(project);
    ScanPlan plan = make_plan(project, observed);
    if (!has_valid_indices(plan)) return notify(document, invalid_rates);
    if (const auto text = read_file(project.calc_settings.project_folder + "simParamFile.txt"))
        read_parameters(*text, plan);
    Scan(project, plan, document).run(observed);
}

}  // namespace korv
