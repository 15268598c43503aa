#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_project.hpp"

namespace korv::fuzz {

using test::Files;

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Larger projects are read but not worked on: they would only be slow.
constexpr int most_gene_copies = 500;

/// Names the fault and aborts, which leaves the sandbox for inspection.
void fail(const std::string& file, std::string_view fault);

/// Whether a path in the text could lead out of the sandbox. Such input must not be run.
bool may_leave_sandbox(std::string_view text);

/// The formats that projects are translated from and to, as the control file spells them.
constexpr std::array foreign_formats{"Genepop", "Phylip", "Mega", "Biosys", "Tavernix"};

/// A control file that translates "in.txt" into "out.txt".
std::string translation_record(const std::string& from, const std::string& to,
                               const std::string& options = "");

/// A project with the external file that one of the examples names, which holds what follows its last block.
Files project_files(const std::string& name, const std::string& text);

/// Makes an empty scratch folder the current one, and writes the files into it.
void enter_sandbox(const Files& files);

/// Runs the program on the files in the sandbox, and returns its exit status. Fails when an input file other
/// than `replaceable` has changed, a file was written outside the folder, a temporary file is left, an XML
/// document is malformed, or a result is not a number.
int run_and_check(const Files& inputs, const std::vector<std::string>& arguments = {},
                  const std::string& replaceable = "");

}  // namespace korv::fuzz
