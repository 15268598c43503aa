// Generated projects, translated into each foreign format.

#include "generators.hpp"
#include "sandbox.hpp"

using namespace korv::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Choices choose(as_text(data, size));
    const char* const format = foreign_formats[choose.below(foreign_formats.size())];
    run_and_check(
        {{"kvl_run.txt", translation_record("Korvanel", format)}, {"in.txt", generate_project(choose)}});
    return 0;
}
