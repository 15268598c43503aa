#include "core/files.hpp"

#include <filesystem>
#include <iostream>
#include <utility>

#include "core/errors.hpp"

namespace korv {

namespace fs = std::filesystem;

namespace {

long long write_failures = 0;

}  // namespace

std::string system_path(const std::string& path) {
    return path.find('\0') == path.npos ? path : "";
}

bool is_readable(const std::string& path) {
    std::error_code error;
    return !fs::is_directory(system_path(path), error) && std::ifstream(system_path(path)).is_open();
}

std::optional<std::string> read_file(const std::string& path) {
    std::error_code error;
    std::ifstream file(system_path(path), std::ios::binary);
    if (!file || fs::is_directory(system_path(path), error)) return std::nullopt;

    // One read takes a regular file and meets its end; a pipe has no size and takes several.
    const auto size = fs::file_size(path, error);
    const std::size_t step = error ? 1 << 16 : size + 1;
    std::string content;
    while (file) {
        const std::size_t filled = content.size();
        content.resize(filled + step);
        file.read(content.data() + filled, static_cast<std::streamsize>(step));
        content.resize(filled + file.gcount());
    }
    if (file.bad()) return std::nullopt;
    return content;
}

bool write_file(const std::string& path, std::string_view content) {
    OutputFile file(path);
    file << content;
    return file.finish();
}

bool copy_file(const std::string& from, const std::string& to) {
    std::error_code error;
    if (fs::equivalent(from, to, error)) return true;
    // Not fs::copy_file: the copy of a read-only file would be read-only, and the next copy would fail.
    const auto content = read_file(from);
    if (!content) report_unwritable(to);
    return content && write_file(to, *content);
}

bool make_directory(const std::string& path) {
    std::error_code error;
    fs::create_directory(system_path(path), error);
    const bool exists = fs::is_directory(system_path(path), error);
    if (!exists) report_unwritable(path);
    return exists;
}

bool delete_file_if_exists(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(system_path(path), error)) return false;
    fs::remove(system_path(path), error);
    return !error;
}

void report_unwritable(const std::string& path) {
    ++write_failures;
    const std::string line = "Unable to write '" + path + "'\n";
    std::cout << line << std::flush;
    current_message_stream() << line;
}

WriteWatch::WriteWatch() : failures_before_(write_failures) {}

bool WriteWatch::all_written() const {
    return write_failures == failures_before_;
}

OutputFile::OutputFile(std::string path, Mode mode)
    : std::ofstream(system_path(path),
                    std::ios::binary | (mode == Mode::append ? std::ios::app : std::ios::trunc)),
      path_(std::move(path)) {
    if (!is_open()) report_unwritable(path_);
}

bool OutputFile::finish() {
    if (is_open()) {
        close();
        if (fail()) report_unwritable(path_);
    }
    return !fail();
}

}  // namespace korv
