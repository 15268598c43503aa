#pragma once

#include "core/matrices.hpp"
#include "project/population.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"
#include "stats/network.hpp"

namespace korv {

/// Writes the minimum spanning tree between all haplotypes of a project, its NEXUS notation and the
/// alternative links. `distance` takes positions in the list.
void print_spanning_network(const Haplo_DB& haplotypes, const DistanceOf& distance, Document& out);

/// Lists the haplotypes of a sample: after their distances with `PrintHaplDistMat`, and before their network
/// with `PrintMinSpannNetworkPop`. The matrices have a row for each entry; without `sd` the deviations are 0.
void print_dist_mat_and_mst(const Population& sample, const TriMat& distances, const TriMat* sd,
                            const settings& options, Document& out);

}  // namespace korv
