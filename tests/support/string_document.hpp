#pragma once

#include <sstream>
#include <string>

#include "report/document.hpp"

namespace korv::test {

/// A base class, so that the buffers exist before the document that writes into them.
struct DocumentBuffers {
    std::stringbuf text_buffer;
    std::stringbuf tree_buffer;
};

/// A result document "page.htm" in memory, without head or foot.
class StringDocument : private DocumentBuffers, public Document {
public:
    explicit StringDocument(Form form = Form::html)
        : Document(&text_buffer, &tree_buffer, form, "page.htm", "13/12/26 at 11:28:50") {}

    std::string str() {
        flush();
        return text_buffer.str();
    }
    std::string tree() const { return tree_buffer.str(); }
};

}  // namespace korv::test
