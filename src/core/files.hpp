#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace korv {

/// The path to hand to the system, which ends a name at a zero byte and would take "p.kvp\0.htm" for the
/// project itself. Such a name becomes the empty one, which no file has.
std::string system_path(const std::string& path);

/// Whether the path names a file, not a folder, that opens for reading.
bool is_readable(const std::string& path);

/// The bytes of a whole file; `pop_line` (core/text.hpp) splits them into lines without copying.
std::optional<std::string> read_file(const std::string& path);

/// Replaces the file's content. A failure is reported.
bool write_file(const std::string& path, std::string_view content);

/// Replaces `to` by a copy of `from`; a file copied onto itself is left alone. A failure is reported.
bool copy_file(const std::string& from, const std::string& to);

/// True when the folder exists afterwards. A failure is reported.
bool make_directory(const std::string& path);

/// True when no such file exists afterwards.
bool delete_file_if_exists(const std::string& path);

/// Says on the console and in the log that a file or folder could not be written.
void report_unwritable(const std::string& path);

/// Tells whether any file or folder has been reported as unwritable since its construction.
class WriteWatch {
public:
    WriteWatch();
    bool all_written() const;

private:
    long long failures_before_;
};

/// A file stream that does not fail in silence: a file that does not open, or is not written to its end, is
/// reported once. Ask `finish` before announcing the file as written.
class OutputFile : public std::ofstream {
public:
    enum class Mode { rewrite, append };

    explicit OutputFile(std::string path, Mode mode = Mode::rewrite);
    ~OutputFile() override { finish(); }

    /// Closes the file; true when everything written has reached it.
    bool finish();

private:
    std::string path_;
};

/// A file that is replaced whole or not at all. What is written is held until `commit`, which writes it under
/// a new name beside the file and renames that over the file, so that a failure or an interrupted run leaves
/// the earlier file as it was and no file where there was none. Through a symbolic link, the file that it
/// points to is replaced, with the permissions that it had. A path that names a device or a pipe is written
/// into. What is not committed is removed.
class StagedFile : public std::ostringstream {
public:
    explicit StagedFile(std::string path) : path_(std::move(path)) {}
    ~StagedFile() override;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    /// Writes the text beside the file. Files put in place together are all staged first, so that a failure
    /// to write one leaves all of them as they were. A failure is reported.
    bool stage();

    /// Puts the text in place; true when the file holds all that was written. A failure is reported.
    bool commit();

private:
    void discard();
    bool fail_with_report();

    std::string path_;
    std::filesystem::path target_;  ///< the file replaced, at the end of any symbolic links
    std::string temporary_;         ///< while it exists
    bool staged_ = false;
    bool written_into_ = false;  ///< not a regular file, so not replaced
};

}  // namespace korv
