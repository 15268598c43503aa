#pragma once

#include <optional>

#include "format/line_source.hpp"
#include "format/sample_builder.hpp"

// The lines of one SampleData block. An inline block ends at its closing brace; an external file may just
// end. Both readers give nothing after a fault, which they have reported.

namespace korv {

/// One haplotype on each line. Haplotypes not yet in `haplotypes` are entered.
std::optional<Population> New_read_gametic_data(SampleBuilder sample, LineSource& source, bool is_extern,
                                                Haplo_DB& haplotypes);

/// One individual on each pair of lines.
std::optional<Population> New_read_genotypic_data(SampleBuilder sample, LineSource& source, bool is_extern);

}  // namespace korv
