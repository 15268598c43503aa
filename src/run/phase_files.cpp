#include "run/phase_files.hpp"

#include <cstdint>
#include <string>
#include <string_view>

#include "core/files.hpp"
#include "phase/qph_report.hpp"

namespace korv {
namespace {

using Estimates = std::span<const std::optional<PhaseEstimate>>;
using DataWriter = void (*)(std::ostream&, const PhaseEstimate&);

void write_project_header(std::ostream& file, std::string_view title, const Project& project) {
    const ProfileSettings& profile = project.profile;
    file << "\n[Profile]\n\tTitle=\"" << title << "\"\n\tNbSamples=" << project.samples.size()
         << "\n\tGenotypicData=1\n\tGameticPhase=1\n\tRecessiveData=0\n\tDataType="
         << data_type_name(profile.DataType)
         << "\n\tLocusSeparator=" << (profile.sequence_data() ? "NONE" : "TAB") << "\n\tMissingData='"
         << profile.MissingData << "'\n\n[Data]\n\t[[Samples]]\n\n";
}

void write_sample_header(std::ostream& file, const Population& sample,
                         const std::optional<PhaseEstimate>& estimate) {
    const int copies_each = sample.profile.GenotypicData ? 2 : 1;
    const std::int64_t individuals = estimate ? std::ssize(estimate->sample.individuals)
                                              : static_cast<std::int64_t>(sample.sample_size / copies_each);
    file << "\t\tSampleName=\"" << sample.name << "\"\n\t\tSampleSize=" << individuals
         << "\n\t\tSampleData= {\n";
}

void write_sample_footer(std::ostream& file) {
    file << "\n\t\t}\n";
}

void write_single_group(std::ostream& file, const Samples& samples) {
    file << "[[Structure]]\nStructureName=\"Simulated data\"\nNbGroups=1\nGroup={\n";
    for (const Population& sample : samples) file << "    \"" << sample.name << "\"\n";
    file << "\t}\n";
}

bool write_phase_file(const std::string& path, std::string_view title, const Project& project,
                      Estimates estimates, DataWriter write_data) {
    OutputFile file(path);
    write_project_header(file, title, project);
    for (int index = 0; index < project.samples.size(); ++index) {
        write_sample_header(file, project.samples[index], estimates[index]);
        if (estimates[index]) write_data(file, *estimates[index]);
        write_sample_footer(file);
    }
    write_single_group(file, project.samples);
    return file.finish();
}

}  // namespace

void write_phase_files(const Project& project, Estimates estimates) {
    const settings& options = project.calc_settings;
    const std::string folder = options.beside_results("PhaseDistribution");
    if (!make_directory(folder)) return;

    std::string list;
    const auto write = [&](const std::string& name, std::string_view title, DataWriter write_data) {
        if (write_phase_file(folder + '/' + name, title, project, estimates, write_data)) list += name + '\n';
    };
    write("QPH_Best_Phases.kvp", "Modal phase estimated with the QPH algorithm", write_modal_phases);
    for (int number = 0; number < options.GibbsNumSamples; ++number) {
        write("QPH_EstimatedPhase#" + std::to_string(number) + ".kvp",
              "Genotypic data with phase estimated with the QPH algorithm", write_drawn_phases);
    }
    write_file(folder + "/QPH_PhaseDistribution.kvb", list);
}

}  // namespace korv
