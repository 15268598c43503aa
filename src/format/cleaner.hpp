#pragma once

#include <string>

#include "format/project_text.hpp"

namespace korv {

/// Owns the cleaned copy of a project file in the project's result folder.
/// EXTERN files get no copy: they are cleaned as they are read.
class cleaner {
public:
    cleaner() = default;
    cleaner(const cleaner&) = delete;
    cleaner& operator=(const cleaner&) = delete;
    ~cleaner() { delete_temporary_files(); }

    /// Makes the result folder and writes the copy into it, under the project file's own name.
    bool clean_files(const ProjectText& project);

    const std::string& first_file_name() const { return copy_name_; }
    /// Ends with a slash.
    const std::string& result_folder() const { return result_folder_; }

    /// Deletes the copy, if this object wrote it.
    void delete_temporary_files();

private:
    std::string result_folder_;
    std::string copy_name_;
    bool copy_written_ = false;
};

}  // namespace korv
