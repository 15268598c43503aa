#include "format/external_file.hpp"

#include "core/errors.hpp"
#include "format/key_values.hpp"

namespace korv {

std::optional<std::string> open_external(const ExternalKind& kind, const LineSource& source,
                                         const ProjectText& file, std::string_view reporter) {
    const QuotedText name = readStringContent(source, kind.keyword);
    if (!name) return {};
    std::optional<std::string> text = file.read_external(name.text, kind.block);
    if (text) {
        current_message_stream() << "\tReading " << kind.content << " in external file \"" << name.text
                                 << "\"\n";
    } else {
        current_message_stream() << "\tWarning: External file \"" << name.text << "\" listed on line "
                                 << source.number()
                                 << " cannot be open. Check that it exists. Aborting reading project\n";
        global_errors.report(Severity::error, reporter, kind.cannot_open);
    }
    return text;
}

}  // namespace korv
