#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "project/population.hpp"

namespace korv {

class Document;

/// The samples of one group, in the order of the file. `Samples` owns them.
using TGroup = std::vector<Population*>;

/// A partition of some of the samples into groups.
struct Structure {
    std::string StructureName;
    std::vector<TGroup> Groups;

    int NbGroups() const { return static_cast<int>(Groups.size()); }
    int NbGroupedSamples() const;
};

/// Whether the structure can carry an AMOVA; each reason why not is logged as a warning.
bool IsAmovaStructure(const Structure& structure);

/// Writes the [[Structure]] section as a project file holds it; nothing when there are no groups.
void write_section(std::ostream& out, const Structure& structure);
void write_section(Document&, const Structure&) = delete;  // names need `Document::escaping`

/// The banner of an AMOVA with the structure under test.
void print_amova_header(Document& document, const Structure& structure);

}  // namespace korv
