#pragma once

#include "format/line_source.hpp"
#include "format/project_text.hpp"
#include "project/mantel.hpp"

namespace korv {

/// Which of its required keywords a [[Mantel]] section had.
struct MantelMarks {
    bool MatrixSize = false;
    bool MatrixNumber = false;
    bool YMatrixLabels = false;
    bool DistMatMantel = false;
    bool UsedYMatrixLabels = false;
};

/// Reads the [[Mantel]] section, which runs to the end of the file, into a fresh record. A fault is logged.
bool NewReadMantel(Mantel& mantel, LineSource& source, const ProjectText& file, MantelMarks& marks);

}  // namespace korv
