#include "run/pooling.hpp"

#include <string>
#include <utility>

#include "samples/make_sample.hpp"

namespace korv {
namespace {

Samples pool_samples_by_group(const Samples& samples, const Structure& structure) {
    Samples pools;
    pools.profile = samples.profile;
    pools.group_level = true;
    for (const TGroup& group : structure.Groups) {
        Population pool;
        pool.profile = samples.profile;
        pool.sample_index = pools.size();
        pool.name = "Group" + std::to_string(pool.sample_index + 1);
        pool.pooled_group = true;
        for (const Population* member : group) pool.merge_phaplodefs(*member);
        pools.add(make_sample(std::move(pool)));
    }
    return pools;
}

Structure flat_structure(Samples& samples) {
    TGroup all;
    for (Population& sample : samples) all.push_back(&sample);
    return {"Pooled flat structure", {std::move(all)}};
}

}  // namespace

PooledGroups::PooledGroups(Project& project)
    : project_(project),
      samples_(pool_samples_by_group(project.samples, project.structure)),
      structure_(flat_structure(samples_)),
      settings_(project.calc_settings) {
    for (const HaploDef& haplotype : project.haplo_list) haplotype_counts_.push_back(haplotype.count);
    if (project.profile.GenotypicData) samples_.genot_to_gam_data(project.haplo_list);
    std::swap(project.samples, samples_);
    std::swap(project.structure, structure_);
}

PooledGroups::~PooledGroups() {
    project_.structure = std::move(structure_);
    project_.samples = std::move(samples_);
    project_.calc_settings = std::move(settings_);

    // Converting the pools' genotypes has recounted the haplotypes, and may have added some.
    Haplo_DB& haplotypes = project_.haplo_list;
    haplotypes.truncate(static_cast<int>(haplotype_counts_.size()));
    for (int h = 0; h < haplotypes.size(); ++h) haplotypes[h].count = haplotype_counts_[h];
}

}  // namespace korv
