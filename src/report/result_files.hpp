#pragma once

#include <string>

#include "core/files.hpp"
#include "report/document.hpp"
#include "report/frame_set.hpp"

namespace korv {

/// The open result files of a run. While they are open, every report of the log is echoed in the document.
class ResultFiles {
public:
    /// Writes the frame set and begins the document and the tree. With `append`, an XML document of earlier
    /// runs is continued, and so is its tree; an HTML document is always replaced.
    ResultFiles(const PageNames& names, Form form, bool append, const std::string& time_stamp);
    ~ResultFiles() { finish(); }

    Document& document() { return document_; }
    bool is_open() const { return text_.is_open(); }

    /// Writes the foot and closes the files; true when the whole document has reached the disk.
    bool finish();

private:
    /// Where in an earlier document the writing goes on.
    enum class Start { empty, between_elements, inside_data };

    static Start prepare_document(const std::string& path, bool continued);
    void write_result_file_header(const PageNames& names);

    Start start_;
    bool continues_tree_;
    OutputFile text_;
    OutputFile tree_script_;
    Document document_;
};

}  // namespace korv
