#include "run/run_blocks.hpp"

#include "core/clock.hpp"
#include "core/errors.hpp"
#include "settings/settings_printout.hpp"

namespace korv {
namespace {

constexpr Rule slashes{'/', 68};

void print_run_number(std::ostream& out, int run_number, std::string_view stamp) {
    out << slashes << "\nRUN NUMBER " << run_number << " (" << stamp << ")\n" << slashes << "\n\n";
}

void print_computing_time(std::ostream& out, int run_number, std::string_view stamp, long long milliseconds) {
    const long long seconds = milliseconds / 1000;
    out << '\n'
        << slashes << "\nEND OF RUN NUMBER " << run_number << " (" << stamp << ")"
        << "\nTotal computing time for this run : " << seconds / 3600 << "h " << seconds / 60 % 60 << "m "
        << seconds % 60 << "s " << milliseconds % 1000 << " ms\n"
        << slashes << "\n\n";
}

}  // namespace

std::string time_stamp() {
    return local_time("%d/%m/%y at %H:%M:%S");
}

void print_run_block(Document& document, int run_number, std::string_view stamp) {
    document.add_result_folder(1, "", std::string("Run of ").append(stamp));
    document.open_section({"run"});
    document << '\n';
    print_run_number(document, run_number, stamp);
    document.close_section("run");
    print_run_number(current_message_stream(), run_number, stamp);
}

void print_project_information(Document& document, const ProfileSettings& profile) {
    document << "\nProject information:\n"
             << rule('-', 20) << '\n'
             << "\tNbSamples      =  " << profile.NbSamples << '\n'
             << "\tDataType       =  " << data_type_name(profile.DataType) << '\n'
             << "\tGenotypicData  =  " << profile.GenotypicData << '\n';
    if (profile.GenotypicData) {
        document << "\tGameticPhase   =  " << profile.GameticPhase << '\n'
                 << "\tRecessiveData  =  " << profile.RecessiveData << '\n';
    }
    document << '\n';
}

void print_settings_block(Document& document, const settings& options) {
    {
        const Section title(document, {"title"});
        print_settings_banner(document);
    }
    print_settings(document, options);
}

void print_end_block(Document& document, int run_number, std::string_view stamp, long long milliseconds) {
    print_computing_time(current_message_stream(), run_number, stamp, milliseconds);
    print_computing_time(document, run_number, stamp, milliseconds);
}

}  // namespace korv
