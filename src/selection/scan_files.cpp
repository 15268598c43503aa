#include "selection/scan_files.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>

#include "core/conversions.hpp"
#include "core/files.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "format/project_writer.hpp"

namespace korv {
namespace {

constexpr int ancestral_allele_size = 200;

std::string allele_text(DataType type, int state) {
    if (type == DataType::dna) return {"AGCT"[state]};
    if (type == DataType::rflp) return state == 1 ? "1" : "0";
    return std::to_string(state + ancestral_allele_size);
}

void order_by_first_appearance(std::vector<int>& states) {
    std::map<int, std::size_t> ranks;
    for (const int state : states) ranks.try_emplace(state, ranks.size());
    std::ranges::sort(states, {}, [&](int state) { return ranks.at(state); });
}

}  // namespace

void read_parameters(std::string_view text, ScanPlan& plan) {
    // A title, then a label line before each value
    pop_line(text);
    const auto next_value = [&] {
        pop_line(text);
        return pop_line(text);
    };
    for (int* count : {&plan.files, &plan.loci_per_file, &plan.groups, &plan.demes}) {
        *count = 0;
        std::istringstream(std::string(next_value())) >> *count;
    }
    double fsc = 0.0;
    plan.FCT = 0.0;
    for (double* index : {&fsc, &plan.FCT}) std::istringstream(std::string(next_value())) >> *index;
    plan.FST = 1.0 - (1.0 - plan.FCT) * (1.0 - fsc);
    plan.simulation_only = true;
    if (plan.loci_per_file > 0) plan.simulations = plan.loci_per_file;
}

void write_simulation_header(std::ostream& out, const ScanPlan& plan) {
    out << (plan.hierarchical ? "FST\tFSC\tFCT\tTarget Het.\tExpHetBP" : "FST\tTarget Het.\tMeanHetBP")
        << "\tMeanHetWP\tNumMutsOnTree\tTarget Mean FST = " << general(plan.FST);
    if (plan.hierarchical) out << "\tTarget Mean FCT = " << general(plan.FCT);
    out << '\n';
}

void write_simulation(std::ostream& out, bool hierarchical, const LocusStatistics& locus,
                      std::optional<double> target_heterozygosity, int mutations) {
    out << general(locus.FST) << '\t';
    if (hierarchical) out << general(locus.FSC) << '\t' << general(locus.FCT) << '\t';
    if (target_heterozygosity) {
        out << general(*target_heterozygosity);
    } else {
        out << "NA";
    }
    out << '\t' << general(locus.heterozygosity()) << '\t' << general(locus.mean_within_pop_diversity) << '\t'
        << mutations << '\n';
}

std::optional<std::vector<ScanRecord>> read_simulations(std::string_view text, bool hierarchical) {
    if (pop_line(text).starts_with("FST\tFSC") && !hierarchical) return std::nullopt;
    std::vector<ScanRecord> records;
    while (!text.empty()) {
        std::istringstream line{std::string(pop_line(text))};
        std::array<double, 7> values{};
        for (double& value : std::span(values).first(hierarchical ? 7 : 3)) line >> value;
        if (!line || std::ranges::any_of(values, [](double x) { return std::abs(x) > largest_input; })) break;
        records.push_back(hierarchical ? ScanRecord{values[4], values[0], values[2]}
                                       : ScanRecord{values[2], values[0], 0.0});
    }
    return records;
}

SimulatedProject::SimulatedProject(const Project& observed, std::span<const Population* const> demes)
    : observed_(observed), demes_(demes), profile_(observed.profile) {}

void SimulatedProject::start_samples() {
    // Without a separator, each digit of an allele's number would be read as a locus.
    if (profile_.LocusSeparator == no_separator && !profile_.sequence_data()) profile_.LocusSeparator = ' ';
    profile_.NbSamples = static_cast<int>(demes_.size());
    profile_.LociLabels.clear();
    profile_.UsedHaplList = "NONE";
    for (const Population* deme : demes_) {
        auto sample = std::make_unique<Population>();
        sample->profile = profile_;
        sample->name = deme->name;
        sample->sample_size = deme->sample_size;
        sample->phen_db.resize((static_cast<std::size_t>(deme->sample_size) + 1) / 2);
        for (TPhenotype& phenotype : sample->phen_db)
            phenotype.name = profile_.GenotypicData ? "simGen" : "simPhen";
        samples_.add(std::move(sample));
    }
}

void SimulatedProject::add_locus(std::span<const int> states) {
    if (samples_.empty()) start_samples();
    for (Population& sample : samples_) {
        std::vector<int> own(states.begin(), states.begin() + static_cast<int>(sample.sample_size));
        states = states.subspan(own.size());
        if (!profile_.GenotypicData) order_by_first_appearance(own);
        for (std::size_t copy = 0; copy < own.size(); ++copy) {
            std::string& text = sample.phen_db[copy / 2].gametes[copy % 2].text;
            text += allele_text(profile_.DataType, own[copy]);
            if (profile_.LocusSeparator != no_separator) text += profile_.LocusSeparator;
        }
    }
}

void SimulatedProject::write(const std::string& path) const {
    OutputFile out(path);
    write_profile(out, profile_);
    out << '\n';
    write_section(out, samples_);
    out << '\n';
    write_section(out, observed_.structure);
    out << '\n';
}

}  // namespace korv
