#include "support/scratch_folder.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace korv::test {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() : previous_(fs::current_path()) {
    std::random_device entropy;
    do {
        path_ = fs::temp_directory_path() / ("korvcore-test-" + std::to_string(entropy()));
    } while (!fs::create_directory(path_));
    fs::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void write_file(const fs::path& path, std::string_view content) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

std::string read_file(const fs::path& path) {
    std::ostringstream content;
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

std::vector<std::string> files_here() {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator("."))
        files.push_back(entry.path().lexically_relative(".").string());
    return files;
}

void copy_from_repository(std::string_view folder) {
    fs::copy(fs::path(KORVCORE_SOURCE_DIR) / folder, ".");
}

}  // namespace korv::test
