#pragma once

#include <functional>
#include <string_view>

#include "format/keyword_lexer.hpp"
#include "format/keyword_reader.hpp"

namespace korv {

enum class Subsection { distance_matrix, haplotype_definition, samples, structure, mantel };

/// Finds the [Data] section and calls `read` behind each subsection header, until it fails. What `read`
/// leaves of a subsection is passed over.
OpenOutcome read_subsections(KeywordLexer& lexer, std::string_view reporter,
                             const std::function<bool(Subsection)>& read);

}  // namespace korv
