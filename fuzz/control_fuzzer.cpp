// Any bytes as the control file and, after a form feed, as glbstreams.txt.

#include "core/text.hpp"
#include "sandbox.hpp"

using namespace korv;
using namespace korv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = as_text(data, size);
    if (may_leave_sandbox(text)) return -1;
    const std::string project =
        "[Profile]\nTitle=\"t\"\nNbSamples=1\nDataType=DNA\nGenotypicData=0\nLocusSeparator=NONE\n[Data]\n"
        "[[Samples]]\nSampleName=\"s\"\nSampleSize=3\nSampleData={\na 1 AC\nb 2 AT\n}\n";
    run_and_check({{"kvl_run.txt", std::string(before(text, '\f'))},
                   {"glbstreams.txt", std::string(after(text, '\f'))},
                   {"kvl_run.kvs", "TaskNumber=3\nXMLOutput=1\n"},
                   {"p.kvp", project},
                   {"p.kvs", "TaskNumber=1\n"},
                   {"d/q.kvp", project},
                   {"bad.kvp", "[Profile]\n"}});
    return 0;
}
