#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "format/line_source.hpp"

namespace korv {

/// What the lines between a pair of braces, or those of an EXTERN file, hold.
enum class DataBlock { other, haplotype_list, sample_data };

/// The separator that a LocusSeparator line names; nothing when its value is not one.
std::optional<char> named_separator(std::string_view line);

/// A project file as its readers see it, line for line: comments are gone, tabs and carriage returns are
/// blanks, runs of blanks are single and no line ends in one. A locus separator other than NONE has become a
/// blank in the data, and the LocusSeparator line says WHITESPACE.
class ProjectText {
public:
    /// Reads and cleans a file; nothing when it cannot be read.
    static std::optional<ProjectText> load(const std::string& path);

    /// Cleans `content`. EXTERN names are resolved against the folder of `path`.
    explicit ProjectText(std::string_view content, std::string path = {});

    const std::string& text() const { return text_; }
    /// The lines of the text, numbered as in the user's file.
    LineSource lines() const { return LineSource(text_, 1, line_count_); }
    const std::string& path() const { return path_; }

    /// The file that an EXTERN name stands for: a name with a drive or a leading slash is used as it is.
    /// Backslashes separate folders on every system, unless a file has them in its name.
    std::string resolve_path(std::string_view name) const;

    /// The cleaned text of an EXTERN file; nothing when it cannot be read.
    std::optional<std::string> read_external(std::string_view name, DataBlock block) const;

private:
    std::string path_;
    std::string text_;
    int line_count_ = 0;  // of the user's file, without the empty lines that the copy ends with
    char separator_ = ' ';
    bool genotypic_ = false;
};

}  // namespace korv
