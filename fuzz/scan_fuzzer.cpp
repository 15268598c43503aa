// Generated projects with enough loci for the scan for selection, with its two optional input files.

#include "generators.hpp"
#include "sandbox.hpp"

using namespace korv::fuzz;

namespace {

std::string index_value(Choices& choose) {
    return choose.one_in(4) ? choose.among({"0", "1", "-1", "1e-300", "0.999999", "1e308", "x"})
                            : choose.among({"0.1", "0.3", "0.5"});
}

std::string parameter_file(Choices& choose) {
    std::string text = "Title\n";
    const auto add = [&](const std::string& value) { text += "Label\n" + value + '\n'; };
    for (int i = 0; i < 2; ++i) add(choose.among({"1", "1", "2", "3", "0", "-1"}));
    for (int i = 0; i < 2; ++i) add(choose.among({"4", "10", "10", "1", "0", "-5", "2147483647"}));
    for (int i = 0; i < 2; ++i) add(index_value(choose));
    return text;
}

std::string earlier_simulations(Choices& choose) {
    std::string text = choose.among({"FST\tFSC", "FST"});
    for (int i = 0, values = choose.below(40); i < values; ++i)
        text += (i % 7 ? '\t' : '\n') + index_value(choose);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choose(as_text(data, size));
    // The first line of a key prevails. The tasks are those that stay quick with many loci.
    const std::string keys =
        "DetectSelectedLoci=1\nUseSimFileForFDist2=1\nSimFileNameForFDist2=old.txt\nTaskNumber=" +
        choose.among({"0", "0", "3", "1536"}) + '\n';
    Files files{{"p.kvs", keys + generate_settings(choose)}, {"glbstreams.txt", all_summary_tables()}};
    if (choose.one_in(4)) files["simParamFile.txt"] = parameter_file(choose);
    if (choose.one_in(4)) files["old.txt"] = earlier_simulations(choose);
    files["p.kvp"] = generate_project(choose, choose.among({10, 10, 11, 65}));
    run_and_check(files, {"p.kvp", "p.kvs"});
    return 0;
}
