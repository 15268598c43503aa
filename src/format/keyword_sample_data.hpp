#pragma once

#include <optional>

#include "format/keyword_lexer.hpp"
#include "format/sample_builder.hpp"

// The entries of one SampleData block, up to and including its closing brace; an external file may just end.
// Both readers give nothing after a fault, which they have reported.

namespace korv {

/// Haplotypes not yet in `haplotypes` are entered.
std::optional<Population> read_gametic_data(SampleBuilder sample, KeywordLexer& lexer, bool is_extern,
                                            Haplo_DB& haplotypes);

std::optional<Population> read_genotypic_data(SampleBuilder sample, KeywordLexer& lexer, bool is_extern);

}  // namespace korv
