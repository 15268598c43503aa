#include "sandbox.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>

#include "batch/command_line.hpp"
#include "core/text.hpp"
#include "support/console.hpp"
#include "support/scratch_folder.hpp"

// The sanitizer's own allocator would end the process. With this one the fuzzers reach what the engine does
// when memory is exhausted.
void* operator new(std::size_t size) {
    constexpr std::size_t largest_block = 64 << 20;
    if (size > largest_block) throw std::bad_alloc();
    return std::malloc(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace korv::fuzz {
namespace {

namespace fs = std::filesystem;

bool is_letter(std::string_view text, std::size_t position) {
    return position < text.size() && std::isalpha(static_cast<unsigned char>(text[position]));
}

/// The tables of -ln(1-FST), FST/(1-FST) and M show "inf" by design. They end the comparisons of pairs.
bool may_be_infinite(const std::string& file, std::string_view text_before) {
    for (const char* name : {"coanst_c.sum", "slatkin.sum", "NM_value.sum"}) {
        if (file.ends_with(name)) return true;
    }
    for (const char* title : {"Matrix of coancestry", "Matrix of Slatkin", "Matrix of M values"}) {
        const std::size_t start = text_before.rfind(title);
        if (start != text_before.npos && !contains(text_before.substr(start), "<A NAME")) return true;
    }
    return false;
}

void check_numbers(const std::string& file, std::string_view text, const Files& inputs) {
    for (const std::string_view word : {"nan", "inf", "0x"}) {
        for (auto at = text.find(word); at != text.npos; at = text.find(word, at + 1)) {
            if (is_letter(word, 0) && (is_letter(text, at - 1) || is_letter(text, at + word.size())))
                continue;
            if (word == "inf" && may_be_infinite(file, text.substr(0, at))) continue;
            const auto holds_word = [&](const auto& input) { return contains(input.second, word); };
            if (std::ranges::any_of(inputs, holds_word)) break;
            const std::size_t line = text.rfind('\n', at) + 1;
            fail(file, "not a number: " + std::string(before(text.substr(line), '\n')));
        }
    }
}

void check_output(const std::string& file, const Files& inputs) {
    const std::string text = test::read_file(file);
    if (file.ends_with(".xml") && contains(file, ".res/")) {
        if (const std::string fault = test::xml_fault(text); !fault.empty()) fail(file, fault);
        const std::string tree = test::read_file(fs::path(file).replace_extension(".js"));
        for (const std::string& link : test::dead_links(tree, text)) fail(file, "dead link " + link);
    }
    check_numbers(file, text, inputs);
}

}  // namespace

void fail(const std::string& file, std::string_view fault) {
    std::cerr << "FAULT in " << (fs::current_path() / file).string() << ": " << fault << '\n';
    std::abort();
}

bool may_leave_sandbox(std::string_view text) {
    for (auto at = text.find_first_of("/\\"); at != text.npos; at = text.find_first_of("/\\", at + 1)) {
        if (!is_letter(text, at - 1)) return true;
    }
    return contains(text, "..");
}

std::string translation_record(const std::string& from, const std::string& to, const std::string& options) {
    return "\ntranslate\n" + from + '\n' + to + "\nin.txt\nout.txt\n" + options + '\n';
}

Files project_files(const std::string& name, const std::string& text) {
    return {{name, text}, {"rflp_haplotypes.txt", text.substr(text.rfind('}') + 1)}};
}

void enter_sandbox(const Files& files) {
    static const test::ScratchFolder scratch;
    const fs::path folder = scratch.path() / "work";
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::current_path(folder);
    for (const auto& [path, content] : files) test::write_file(path, content);
}

int run_and_check(const Files& inputs, const std::vector<std::string>& arguments,
                  const std::string& replaceable) {
    enter_sandbox(inputs);
    std::vector<std::string> command{"korvcore"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const test::Console console;
    const int status = korvcore_main(command);

    for (const auto& [path, content] : inputs) {
        if (path != replaceable && test::read_file(path) != content) fail(path, "the input has changed");
    }
    for (const auto& entry : fs::directory_iterator("..")) {
        if (entry.path().filename() != "work") fail(entry.path(), "written outside the working folder");
    }
    for (const auto& entry : fs::recursive_directory_iterator(".")) {
        const std::string file = entry.path().lexically_normal();
        if (inputs.contains(file)) continue;
        if (contains(entry.path().filename().string(), ".tmp-")) fail(file, "a temporary file is left");
        if (entry.is_regular_file()) check_output(file, inputs);
    }
    return status;
}

}  // namespace korv::fuzz
