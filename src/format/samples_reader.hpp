#pragma once

#include "format/line_source.hpp"
#include "format/project_text.hpp"
#include "project/project.hpp"

namespace korv {

/// The keywords met in a [[Samples]] section.
struct SamplesMarks {
    bool SampleSize = false;
    bool SampleData = false;
};

/// Reads the [[Samples]] section. Afterwards `source` stands on the header of the next section, or at the
/// end.
bool NewRead(Project& project, LineSource& source, const ProjectText& file, SamplesMarks& marks);

}  // namespace korv
