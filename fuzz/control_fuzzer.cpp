// Any bytes as the control file and, after a form feed, as glbstreams.txt.

#include <filesystem>
#include <string>

#include "batch/control_file.hpp"
#include "core/files.hpp"
#include "core/text.hpp"
#include "sandbox.hpp"
#include "support/scratch_folder.hpp"

using namespace korv;
using namespace korv::fuzz;

namespace {

/// The file that a translation would write into, if any.
std::string translation_output(std::string_view control) {
    const ControlFile parsed = parse_control_file(control);
    if (parsed.task != BatchTask::translate) return "";
    // As the program takes it: a name with a zero byte names no file.
    return std::filesystem::path(system_path(parsed.translation.output_file)).lexically_normal();
}

/// A translation that fails creates no output. The program's own files are written in any case.
void check_no_output_created(const std::string& output, int status) {
    const std::string name = std::filesystem::path(output).filename();
    if (status == 0 || output.empty() || name == "Korvanel_log.txt" || name == "korvanel.ini" ||
        name == "randseed.txt")
        return;
    if (std::filesystem::is_regular_file(output))
        fail(output, "a translation that failed has created its output");
}

/// The time stamp of an imported project differs from one run to the next.
std::string_view without_time_stamp(std::string_view text) {
    return text.starts_with("#File created by Korvanel translator on ") ? after(text, '\n') : text;
}

/// An output may change only when the translation succeeds, and then into what it becomes over an empty file.
/// The control file and the list of summary streams keep their text, which the program reads first.
void check_replaced_output(const Files& inputs, const std::string& output, int status) {
    const bool exists = std::filesystem::exists(output);
    const std::string written = test::read_file(output);
    if (exists && written == inputs.at(output)) return;
    if (status != 0) fail(output, "a translation that failed has changed its output");
    if (!exists) fail(output, "a translation has removed its output");

    Files fresh = inputs;
    if (output != control_file_name && output != "glbstreams.txt") fresh[output] = "";
    if (run_and_check(fresh, {}, output) != 0) fail(output, "the translation fails over an empty file");
    if (without_time_stamp(test::read_file(output)) != without_time_stamp(written))
        fail(output, "the output replaced is not the whole translation");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = as_text(data, size);
    if (may_leave_sandbox(text)) return -1;
    const std::string project =
        "[Profile]\nTitle=\"t\"\nNbSamples=1\nDataType=DNA\nGenotypicData=0\nLocusSeparator=NONE\n[Data]\n"
        "[[Samples]]\nSampleName=\"s\"\nSampleSize=3\nSampleData={\na 1 AC\nb 2 AT\n}\n";
    const std::string control(before(text, '\f'));
    const Files inputs = {{"kvl_run.txt", control},
                          {"glbstreams.txt", std::string(after(text, '\f'))},
                          {"kvl_run.kvs", "TaskNumber=3\nXMLOutput=1\n"},
                          {"p.kvp", project},
                          {"p.kvs", "TaskNumber=1\n"},
                          {"d/q.kvp", project},
                          {"bad.kvp", "[Profile]\n"}};
    const std::string output = translation_output(control);
    const std::string replaceable = inputs.contains(output) ? output : "";
    const int status = run_and_check(inputs, {}, replaceable);
    if (replaceable.empty()) {
        check_no_output_created(output, status);
    } else {
        check_replaced_output(inputs, output, status);
    }
    return 0;
}
