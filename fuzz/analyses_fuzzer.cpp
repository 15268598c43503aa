// Generated projects under generated settings: the way to reach the analyses.

#include "generators.hpp"
#include "sandbox.hpp"

using namespace korv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choose(as_text(data, size));
    Files files;
    files["p.kvs"] = generate_settings(choose);
    if (choose.one_in(3)) files["glbstreams.txt"] = all_summary_tables();
    const std::string keep_null_distributions = choose.among({"0", "1"});
    files["p.kvp"] = generate_project(choose);
    std::string records = "p.kvp\n0\n" + keep_null_distributions + '\n';
    if (choose.one_in(8)) {
        // What one project leaves behind must not harm the next, nor a run that continues its document.
        files["q.kvs"] = generate_settings(choose);
        files["q.kvp"] = generate_project(choose);
        records += "q.kvp\n0\n0\np.kvp\n1\n0\n";
    }
    files["kvl_run.txt"] = "\nuse_ass_settings\n" + records + "end\n";
    files["kvl_run.kvs"] = "";
    run_and_check(files);
    return 0;
}
