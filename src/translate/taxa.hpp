#pragma once

// A project as the sequence formats see it: one list of gene copies.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "project/project.hpp"

namespace korv {

/// The individuals that are exported for a phenotype. A count just short of a whole number stands for it.
inline int exported_copies(const TPhenotype& phenotype) {
    return static_cast<int>(phenotype.count + 0.1);
}

/// One gene copy. The views point into the project.
struct Taxon {
    std::string_view label;  ///< the name of its haplotype or phenotype
    std::string suffix;      ///< the number of the copy, then that of the gamete
    std::string_view sequence;
};

/// The gene copies of all samples, in order.
std::vector<Taxon> list_taxa(const Project& project);

/// Tells the user of a file in `format` that samples were merged and that genotypes were split.
void write_taxa_notes(std::ostream& out, const Project& project, std::string_view format);

}  // namespace korv
