#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "project/alleles.hpp"
#include "project/haplotypes.hpp"

namespace korv {

/// One of the two data lines of an individual, in the phase in which it was written.
struct Gamete {
    /// The data as read. With a locus separator, one stands before every allele, the first included.
    std::string text;
    /// One code for each locus, once `set_all_pseudo_hapl` has run.
    std::vector<AlleleCode> alleles;
    /// The gamete's entry in the project's haplotype list, once `genot_to_gam_data` has run.
    HaploDef* haplodef = nullptr;
};

/// A multi-locus genotype with the number of individuals that show it.
struct TPhenotype {
    std::string name;
    /// Finite and not negative, but possibly 0 or a fraction.
    double count = 1.0;
    std::array<Gamete, 2> gametes;

    /// The whole individuals in `count`.
    int individuals() const { return static_cast<int>(count); }
};

/// The phenotypes of a sample in the order of the file. Equal ones are not merged.
using TPhenDB = std::vector<TPhenotype>;

/// The whole individuals of all entries.
inline std::int64_t num_individuals(const TPhenDB& phenotypes) {
    std::int64_t total = 0;
    for (const TPhenotype& phenotype : phenotypes) total += phenotype.individuals();
    return total;
}

}  // namespace korv
