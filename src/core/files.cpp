#include "core/files.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <utility>

#include "core/errors.hpp"

namespace korv {

namespace fs = std::filesystem;

namespace {

long long write_failures = 0;

/// Follows symbolic links to the file that they name. A loop of links ends at a link, which does not open.
fs::path final_target(const std::string& path) {
    fs::path target = system_path(path);
    std::error_code error;
    constexpr int most_links = 40;
    for (int links = 0; links < most_links && fs::is_symlink(target, error); ++links) {
        const fs::path next = fs::read_symlink(target, error);
        if (error) break;
        target = target.parent_path() / next;
    }
    return target;
}

/// Whether an existing file may be replaced: opening it to append changes nothing in it.
bool is_writable(const fs::path& file) {
    std::FILE* const stream = std::fopen(file.c_str(), "ab");
    return stream && std::fclose(stream) == 0;
}

/// Creates a file whose name is the target's followed by a random suffix, or a shorter one in the same folder
/// when that name would be too long. It is created exclusively, so that it never replaces a file, nor writes
/// through a link that someone else has put there.
std::FILE* create_beside(const fs::path& target, std::string& name) {
    constexpr std::string_view letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr int attempts = 100;
    // Not the generator of core/random.hpp, whose numbers must not depend on the files written.
    std::random_device entropy;
    const std::string in_folder = (target.parent_path() / "").string();
    std::string stem = target.string();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        name = stem + ".tmp-";
        for (int i = 0; i < 6; ++i) name += letters[entropy() % letters.size()];
        errno = 0;
        if (std::FILE* const stream = std::fopen(name.c_str(), "wbx")) return stream;
        if (errno == ENAMETOOLONG && stem != in_folder) {
            stem = in_folder;
        } else if (errno != EEXIST) {
            break;
        }
    }
    name.clear();
    return nullptr;
}

bool write_and_close(std::FILE* stream, std::string_view text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fclose(stream) == 0 && written;
}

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

StagedFile::~StagedFile() {
    discard();
}

bool StagedFile::stage() {
    if (staged_) return true;
    target_ = final_target(path_);
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    const bool exists = fs::exists(status);
    if (fail() || !target_.has_filename() || status.type() == fs::file_type::none || fs::is_directory(status))
        return fail_with_report();
    if (exists && !fs::is_regular_file(status)) return staged_ = written_into_ = true;
    if (exists && !is_writable(target_)) return fail_with_report();

    std::FILE* const stream = create_beside(target_, temporary_);
    if (!stream) return fail_with_report();
    // Before the text goes in, so that a file that others may not read never shows it to them.
    error.clear();
    if (exists) fs::permissions(temporary_, status.permissions() & fs::perms::all, error);
    if (!write_and_close(stream, view()) || error) return fail_with_report();
    return staged_ = true;
}

bool StagedFile::commit() {
    if (!stage()) return false;
    if (written_into_) return write_file(path_, view());
    std::error_code error;
    fs::rename(temporary_, target_, error);
    if (error) return fail_with_report();
    temporary_.clear();
    return true;
}

void StagedFile::discard() {
    std::error_code ignored;
    if (!temporary_.empty()) fs::remove(temporary_, ignored);
    temporary_.clear();
}

bool StagedFile::fail_with_report() {
    discard();
    report_unwritable(path_);
    return false;
}

}  // namespace korv
