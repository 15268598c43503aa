#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <string_view>

#include "core/files.hpp"
#include "project/project.hpp"
#include "translate/file_set.hpp"
#include "translate/request.hpp"

// The reader and the writer of each foreign format. One that fails has logged the reason.

namespace korv {

/// What a reader works on. It writes the text of a project file to `out`, as far as it gets.
struct Import {
    std::string_view text;  ///< the content of the input file
    const TranslationRequest& request;
    FileSet& files_in_use;  ///< takes every further file that is read
    std::ostream& out;

    /// Logs the reason and returns false.
    bool fail(std::string_view reason) const;
};

/// What a writer works on: a project with at least one sample, whose alleles have their codes. What it writes
/// is put in place only when it succeeds.
struct Export {
    const Project& project;
    const FileSet& files_in_use;  ///< not to be overwritten
    std::ostream& out;
    std::deque<StagedFile>& further_files;

    /// A file that the format needs besides `out`.
    std::ostream& further_file(const std::string& path) const { return further_files.emplace_back(path); }

    /// Logs the reason and returns false.
    bool refuse(std::string_view reason) const;

    /// FREQUENCY data have names and counts, but no alleles.
    void warn_if_without_loci() const;
};

bool read_genepop(const Import& job);
bool read_phylip(const Import& job);
bool read_mega(const Import& job);
bool read_biosys(const Import& job);
bool read_tavernix(const Import& job);

bool write_genepop(const Export& job);
bool write_phylip(const Export& job);
bool write_mega(const Export& job);
bool write_biosys(const Export& job);
bool write_tavernix(const Export& job);

}  // namespace korv
