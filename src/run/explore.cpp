#include "run/explore.hpp"

#include "core/files.hpp"
#include "core/text.hpp"
#include "format/keyword_matrices.hpp"
#include "format/keyword_profile.hpp"
#include "format/keyword_structure.hpp"
#include "format/keyword_subsections.hpp"
#include "format/project_writer.hpp"

namespace korv {

namespace {

constexpr auto reporter = "Project::explore()";
constexpr auto profile_file = "kvl_pro.txt";
constexpr auto samples_file = "samples.txt";
constexpr auto groups_file = "groups.txt";

/// The front end expects these lines, blanks included, although no key sets DistMatLabel or GivenDistMat.
bool write_profile_file(const std::string& core_folder, const ProfileSettings& profile) {
    OutputFile out(core_folder + profile_file);
    out << profile.Title << "=Title;\n"
        << profile.NbSamples << "=NbSamples;\n"
        << profile.NbGroups << "=NbGroups; \n"
        << profile.GenotypicData << "=GenotypicData;\n"
        << profile.GameticPhase << "=GameticPhase;\n"
        << data_type_name(profile.DataType) << "=DataType;\n"
        << separator_word(profile.LocusSeparator, "") << "=LocusSeparator;\n"
        << profile.MissingData << "=MissingData;\n"
        << "=DistMatLabel;\n"
        << profile.UsedHaplList << "=UsedHaplList; \n"
        << profile.ExtHaplFile << "=ExtHaplFile; \n"
        << profile.Interleave << "=Interleave; \n"
        << profile.IndividualLevel << "=IndividualLevel;\n"
        << (profile.Frequency == FrequencyKind::relative) << "=Frequency; \n"
        << profile.RecessiveData << "=RecessiveData; \n"
        << profile.RecessiveAllele << "=RecessiveAllele;\n"
        << "1=GivenDistMat; \n"
        << profile.EpsilonValue << "=EpsilonValue;\n"
        << profile.FrequencyThreshold << "=FrequencyThreshold;\n";
    return out.finish();
}

/// The number of samples, then their names in lower case.
bool explore_samples(KeywordLexer& lexer, int count, std::ostream& out) {
    out << count << '\n';
    while (count > 0 && !lexer.at_end()) {
        const std::string_view line = before(lexer.read_line(), '#');
        if (!mentions(line, "SAMPLENAME")) continue;
        out << to_lower(before(after(after(line, '='), '"'), '"')) << '\n';
        --count;
    }
    return count == 0 || refuse("Samples::explore(): Unable to extract all population names",
                                Message::not_enough_memory, Severity::warning);
}

bool explore_subsection(Subsection subsection, KeywordLexer& lexer, const ProfileSettings& profile) {
    std::ostream& log = current_message_stream();
    if (subsection == Subsection::distance_matrix) {
        log << "\tReading distance matrix ...\n";
        explore_dist_mat(lexer);
    } else if (subsection == Subsection::samples) {
        log << "\tExploring Samples...\n";
        OutputFile out(samples_file);
        if (!explore_samples(lexer, profile.NbSamples, out) || !out.finish()) return false;
    } else if (subsection == Subsection::structure) {
        log << "\tExploring genetic structure...\n";
        OutputFile out(groups_file);
        if (!explore_structure(lexer, profile, out) || !out.finish()) return false;
    } else {
        return true;
    }
    log << "\tdone ! \n";
    return true;
}

}  // namespace

bool explore(Project& project) {
    const settings& options = project.calc_settings;
    if (!write_file(groups_file, "0\n")) return false;
    // The raw text: cleaning would hide the locus separator that the file names.
    const std::optional<std::string> text = read_file(options.current_project_path);
    if (!text) return refuse(reporter, Message::cannot_open_project_file);
    KeywordLexer lexer(*text);

    ProfileSettings profile;
    current_message_stream() << "Reading general settings in input file ...\n";
    if (!get_profile_settings(profile, lexer)) return refuse(reporter, Message::unreadable_profile);
    current_message_stream() << "done ! \n";

    const auto read = [&](Subsection subsection) { return explore_subsection(subsection, lexer, profile); };
    if (read_subsections(lexer, reporter, read) != OpenOutcome::read) return false;
    current_message_stream() << "done ! \n";
    return write_profile_file(options.core_folder, profile);
}

void write_error_profile(const std::string& core_folder) {
    write_file(core_folder + profile_file, "error\n");
}

}  // namespace korv
