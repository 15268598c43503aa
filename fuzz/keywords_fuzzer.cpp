// Any bytes as a project file for the keyword readers: it is explored and, when they accept it, exported.

#include "format/keyword_reader.hpp"
#include "sandbox.hpp"

using namespace korv;
using namespace korv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(as_text(data, size));
    if (may_leave_sandbox(text)) return -1;
    Files files = project_files("in.txt", text);
    files["kvl_run.txt"] = "\nexplore\nin.txt\n0\n0\nend\n";
    if (run_and_check(files) != 0) fail("in.txt", "exploring has failed");

    Project project;
    if (open_project(project, ProjectText(text, "in.txt")) == OpenOutcome::failed) return 0;
    if (project.samples.gene_copies() > most_gene_copies) return 0;
    files["kvl_run.txt"] = translation_record("Korvanel", foreign_formats[size % foreign_formats.size()]);
    run_and_check(files);
    return 0;
}
