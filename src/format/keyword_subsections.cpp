#include "format/keyword_subsections.hpp"

#include <algorithm>
#include <array>

#include "core/text.hpp"

namespace korv {

namespace {

/// In the order of `Subsection`.
constexpr std::array<std::string_view, 5> subsection_names{"distancematrix", "haplotypedefinition", "samples",
                                                           "structure", "mantel"};

std::optional<Subsection> get_next_subsection(KeywordLexer& lexer) {
    // A single bracket may be part of a name in the text that is passed over.
    while (lexer.skip_space() && !lexer.rest().starts_with("[[")) lexer.advance();
    if (!lexer.accept('[') || !lexer.accept('[')) return {};
    const std::string_view header = lexer.read_line();
    const std::string name = to_lower(before(header, ']'));
    const auto found = std::ranges::find(subsection_names, name);
    if (found != subsection_names.end()) return static_cast<Subsection>(found - subsection_names.begin());
    if (lexer.at_end() && !contains(header, ']')) {
        refuse("get_next_subsection()", Message::unreadable_subsection_id);
    } else {
        refuse("get_next_subsection() (\"" + name + '"', Message::numerical_error);
    }
    return {};
}

}  // namespace

OpenOutcome read_subsections(KeywordLexer& lexer, std::string_view reporter,
                             const std::function<bool(Subsection)>& read) {
    lexer.position_after("data");
    for (std::size_t handled = 0; handled < subsection_names.size(); ++handled) {
        lexer.skip_comments();
        const std::optional<Subsection> subsection = get_next_subsection(lexer);
        if (!subsection && handled > 0) return OpenOutcome::read;
        if (!subsection) refuse(reporter, Message::no_subsections);
        if (!subsection || !read(*subsection)) return OpenOutcome::failed;
    }
    refuse(reporter, Message::too_many_subsections);
    return OpenOutcome::too_many_subsections;
}

}  // namespace korv
