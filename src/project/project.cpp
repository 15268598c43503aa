#include "project/project.hpp"

namespace korv {

void Project::add_haplodef_alleles() {
    for (HaploDef& haplotype : haplo_list) {
        if (haplotype.alleles.empty()) haplotype.build_allele_list(allele_db, profile.LocusSeparator);
    }
}

void Project::clean_up() {
    user_dist_mat = {};
    mantel = {};
    structure = {};
    samples = {};
    haplo_list = {};
    allele_db = {};
}

}  // namespace korv
