#pragma once

#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace korv {

/// The distance between two haplotypes (OTUs). It is asked for the lower triangle only: `row` >= `column`.
using DistanceOf = std::function<double(int row, int column)>;

struct TreeEdge {
    int first;   ///< the OTU that was in the tree already
    int second;  ///< the OTU that joined by this edge
    double length;
};

/// A minimum spanning tree, and the alternative links that extend it into a network.
///
/// An alternative link is as long as the edge by which one of its ends joined the tree. The network is thus
/// not the union of all minimum spanning trees: it misses some of their edges, and may hold a link that is in
/// none.
struct TMinSpaNet {
    std::vector<TreeEdge> edges;              ///< in joining order
    std::vector<std::vector<int>> alt_links;  ///< for each OTU; a link stands at one of its ends only
    int unconnected = 0;  ///< OTUs at no finite distance from the tree, which were hung on OTU 0
};

/// Grows the tree over `n` OTUs from OTU 0 by Prim's algorithm. Distances tie only when exactly equal.
TMinSpaNet MakeNetwork(int n, const DistanceOf& distance);

/// Writes the tree in Newick notation, up to the closing ";" and its line end. Each OTU is a leaf that hangs
/// at length 0 from its place in the tree. Labels are written as they stand, lengths in the stream's format.
void write_newick(std::ostream& out, const TMinSpaNet& network, std::span<const std::string> labels);

}  // namespace korv
