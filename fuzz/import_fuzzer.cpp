// Any bytes as a file in a foreign format, which the first byte selects. Form feeds separate the main file
// from the matrix and the two population files that Tavernix data come with. An imported project must run.

#include <algorithm>

#include "core/text.hpp"
#include "sandbox.hpp"
#include "support/scratch_folder.hpp"

using namespace korv;
using namespace korv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return -1;
    const int selector = static_cast<std::uint8_t>(data[0] - '0');
    std::string_view text = as_text(data + 1, size - 1);
    if (may_leave_sandbox(text)) return -1;

    const std::string format = foreign_formats[selector % foreign_formats.size()];
    const std::string options = format == "Tavernix" ? "m.dis\nP" : selector % 2 == 0 ? "1" : "0";
    Files files{{"kvl_run.txt", translation_record(format, "Korvanel", options)}};
    for (const char* name : {"in.txt", "m.dis", "P1.pop", "P2.pop"}) {
        files[name] = before(text, '\f');
        text.remove_prefix(std::min(files[name].size() + 1, text.size()));
    }
    if (run_and_check(files) != 0) return 0;

    files.erase("kvl_run.txt");
    files["p.kvp"] = test::read_file("out.txt");
    files["p.kvs"] = "XMLOutput=1\n";
    if (run_and_check(files, {"p.kvp", "p.kvs"}) != 0) fail("p.kvp", "the imported project does not run");
    return 0;
}
