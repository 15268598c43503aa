#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korv::test {

/// An empty temporary folder that is the current folder while the object lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

/// Writes the bytes as they are, making the folders on the way.
void write_file(const std::filesystem::path& path, std::string_view content);

/// The bytes of a file; empty when it does not exist.
std::string read_file(const std::filesystem::path& path);

/// Every file and folder below the current one, by its path from there.
std::vector<std::string> files_here();

/// Copies the files of one of the repository's folders, such as "examples", into the current folder.
void copy_from_repository(std::string_view folder);

}  // namespace korv::test
