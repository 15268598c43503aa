// Any bytes as a project file. One that the reader accepts is also analysed.

#include <functional>

#include "format/project_reader.hpp"
#include "generators.hpp"
#include "sandbox.hpp"

using namespace korv;
using namespace korv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(as_text(data, size));
    if (may_leave_sandbox(text)) return -1;
    Files files = project_files("p.kvp", text);
    enter_sandbox(files);
    Project project;
    if (!newOpen(project, ProjectText(text, "p.kvp"))) return 0;

    const std::string hash = std::to_string(std::hash<std::string>()(text));
    Choices choose(hash);
    const bool small = project.samples.gene_copies() <= most_gene_copies;
    files["p.kvs"] = small ? generate_settings(choose) : "XMLOutput=1\n";
    run_and_check(files, {"p.kvp", "p.kvs"});
    return 0;
}
