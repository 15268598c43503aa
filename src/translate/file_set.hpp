#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace korv {

/// Files, recognised however their paths are spelled and whether or not they exist yet.
class FileSet {
public:
    void add(const std::string& path) { files_.insert(identity(path)); }
    bool holds(const std::string& path) const { return files_.contains(identity(path)); }

    static bool same_file(const std::string& first, const std::string& second) {
        return identity(first) == identity(second);
    }

private:
    static std::filesystem::path identity(const std::string& path) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
        return error ? absolute.lexically_normal() : resolved;
    }

    std::set<std::filesystem::path> files_;
};

}  // namespace korv
