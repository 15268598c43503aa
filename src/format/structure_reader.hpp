#pragma once

#include "format/line_source.hpp"
#include "project/samples.hpp"
#include "project/structure.hpp"

namespace korv {

/// The keywords met in a [[Structure]] section.
struct StructureMarks {
    bool NbGroups = false;
    bool Group = false;
};

/// Reads the [[Structure]] section. It ends at the [[Mantel]] header, at a surplus group or with the text.
bool NewReadStructure(Structure& structure, LineSource& source, const Samples& samples,
                      StructureMarks& marks);

}  // namespace korv
