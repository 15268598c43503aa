#include "core/paths.hpp"

#include <algorithm>

namespace korv {
namespace {

std::size_t file_name_start(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string strip_directory(std::string_view path) {
    return std::string(path.substr(file_name_start(path)));
}

std::string keep_directory(std::string_view path) {
    return std::string(path.substr(0, file_name_start(path)));
}

std::string remove_extension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return std::string(dot >= file_name_start(path) ? path.substr(0, dot) : path);
}

std::string backslash_to_slash(std::string_view path) {
    std::string converted(path);
    std::ranges::replace(converted, '\\', '/');
    return converted;
}

std::string replace_path_separators(std::string_view path) {
    std::string flat(path);
    std::ranges::replace_if(
        flat, [](char c) { return c == '/' || c == '\\' || c == ':'; }, '_');
    return flat;
}

}  // namespace korv
