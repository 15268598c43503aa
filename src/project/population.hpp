#pragma once

#include <string>
#include <vector>

#include "project/alleles.hpp"
#include "project/haplotypes.hpp"
#include "project/phenotypes.hpp"
#include "project/profile.hpp"

namespace korv {

/// The data of one population sample. The sample classes derive from it and add their results.
///
/// Haplotypic data fill `haplotype_list`. Genotypic data fill `phen_db`, and `haplotype_list` too once
/// `genot_to_gam_data` has run. The readers refuse a project of more gene copies than an `int` holds.
struct Population {
    Population() = default;
    Population(const Population&) = default;
    Population(Population&&) = default;
    Population& operator=(const Population&) = default;
    Population& operator=(Population&&) = default;
    virtual ~Population() = default;

    ProfileSettings profile;
    std::string name;
    int sample_index = -1;
    /// Whether the sample is the pool of a group's samples.
    bool pooled_group = false;

    TPHaploList haplotype_list;
    TPhenDB phen_db;
    /// Whether `haplotype_list` was derived from `phen_db`.
    bool gametic_converted = false;
    /// The project's alleles; null until the run is prepared.
    TAlleleDB* allele_db = nullptr;

    /// Gene copies. Fractional counts can make it exceed the sum of the entries' whole counts.
    double sample_size = 0.0;
    /// The entries of `haplotype_list`; for genotypes not yet converted, two for each phenotype.
    int num_haplotypes = 0;
    /// The entries before identical haplotypes were merged.
    int num_defined_haplotypes = 0;

    /// For each locus, whether two alleles other than the missing-data symbol occur in the sample.
    /// Empty until the haplotypes have been compared.
    std::vector<char> polymorphic_locus;

    int get_num_loci() const;

    /// A label for table columns: six characters and, for a long name, its last three in reverse.
    std::string get_short_name() const;

    /// Makes the recessive allele the first of every locus of an empty allele database.
    void make_all_blanks();

    /// Enters the alleles of every phenotype into the allele database and stores their codes.
    void set_all_pseudo_hapl();

    /// Makes the sample hold every haplotype of `list` once, with its project-wide count.
    void haplotype_transf(Haplo_DB& list);

    /// Adds the data of `other`. Phenotypes are appended. Haplotypes with equal alleles pool under the first
    /// name; FREQUENCY haplotypes, which have no alleles, pool by name.
    void merge_phaplodefs(const Population& other);
};

}  // namespace korv
