#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace korv
