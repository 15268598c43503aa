#pragma once

#include "project/alleles.hpp"
#include "project/dist_mat.hpp"
#include "project/haplotypes.hpp"
#include "project/mantel.hpp"
#include "project/profile.hpp"
#include "project/samples.hpp"
#include "project/structure.hpp"
#include "settings/settings.hpp"

namespace korv {

/// Everything that a project file holds, with the settings under which it is analysed.
///
/// The samples point into the haplotype list and the allele database, and the structure points at the
/// samples, so a project stays where it was made. One object serves a whole batch.
struct Project {
    Project() = default;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    ProfileSettings profile;
    Haplo_DB haplo_list;
    DistMat user_dist_mat;
    Samples samples;
    Structure structure;
    Mantel mantel;
    TAlleleDB allele_db;

    settings calc_settings;
    /// The runs started with this object.
    int run_number = 0;

    /// Builds the allele codes of the listed haplotypes that have none yet.
    void add_haplodef_alleles();

    /// Drops the data. The profile, the settings and the run number stay.
    void clean_up();
};

}  // namespace korv
