#include "stats/network.hpp"

#include <algorithm>
#include <numeric>
#include <ranges>
#include <utility>

#include "core/estimate.hpp"

namespace korv {
namespace {

double between(const DistanceOf& distance, int a, int b) {
    return distance(std::max(a, b), std::min(a, b));
}

/// The candidate links of one OTU. A removal moves the last entry into the gap, and the order that results is
/// the printed one. With many ties there are n² links, hence the index.
class LinkList {
public:
    /// OTUs are added in increasing order, and before any is removed.
    void add(int otu) {
        places_.push_back(static_cast<int>(order_.size()));
        order_.push_back(static_cast<int>(candidates_.size()));
        candidates_.push_back(otu);
    }

    void remove(int otu) {
        const auto found = std::ranges::lower_bound(candidates_, otu);
        if (found == candidates_.end() || *found != otu) return;
        int& place = places_[found - candidates_.begin()];
        if (place == removed) return;
        order_[place] = order_.back();
        places_[order_.back()] = place;
        order_.pop_back();
        place = removed;
    }

    /// Visits the entries by increasing OTU. The visitor may remove the entry that it is given.
    template <typename Visitor>
    void for_each(Visitor visit) {
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            if (places_[i] != removed) visit(candidates_[i]);
        }
    }

    std::vector<int> entries() const {
        std::vector<int> otus;
        otus.reserve(order_.size());
        for (const int i : order_) otus.push_back(candidates_[i]);
        return otus;
    }

private:
    static constexpr int removed = -1;

    std::vector<int> candidates_;
    std::vector<int> places_;  // of each candidate in `order_`
    std::vector<int> order_;   // indexes into `candidates_`
};

/// The tree in binary form, laid out in pre-order. The stretch of an OTU holds one inner node for each edge
/// by which another OTU joined it, in joining order; then its own leaf; then the stretches of those OTUs,
/// last first.
class ComponentTree {
public:
    explicit ComponentTree(std::span<const TreeEdge> edges)
        : start_(edges.size() + 1, 0), size_(edges.size() + 1, 1), lengths_(2 * edges.size() + 1, 0.0) {
        for (const TreeEdge& edge : edges | std::views::reverse) size_[edge.first] += size_[edge.second] + 1;
        std::vector<int> inner_nodes(size_.size(), 0);
        std::vector<int> free_end = size_;  // relative to the start of the stretch
        for (const TreeEdge& edge : edges) {
            lengths_[start_[edge.first] + inner_nodes[edge.first]++] = edge.length;
            free_end[edge.first] -= size_[edge.second];
            start_[edge.second] = start_[edge.first] + free_end[edge.first];
        }
    }

    /// A link passes when a node of its own length is met on the walk round the tree from one end to the
    /// other. The walk between two branches leads over the edges by which both ends joined, and the link is
    /// as long as one of those. So only a link from an OTU into its own stretch can fail.
    bool test_link(int a, int b, double length) const {
        if (start_[a] > start_[b]) std::swap(a, b);
        if (start_[b] >= start_[a] + size_[a]) return true;
        const auto walk = std::span(lengths_).subspan(start_[a], start_[b] - start_[a]);
        return std::ranges::find(walk, length) != walk.end();
    }

private:
    std::vector<int> start_;
    std::vector<int> size_;
    std::vector<double> lengths_;  // 0 for a leaf
};

void grow_tree(int n, const DistanceOf& distance, TMinSpaNet& network) {
    std::vector<double> key(n, infinity_marker);
    std::vector<int> nearest(n, 0);
    std::vector<int> order(n);  // from position `inside` on, the OTUs still outside; the first wins a tie
    std::iota(order.begin(), order.end(), 0);
    int next = 0;
    for (int inside = 1; inside < n; ++inside) {
        const int joined = std::exchange(order[next], order[inside - 1]);
        next = inside;
        for (int place = inside; place < n; ++place) {
            const int otu = order[place];
            if (const double d = between(distance, joined, otu); d < key[otu]) {
                key[otu] = d;
                nearest[otu] = joined;
            }
            if (key[otu] < key[order[next]]) next = place;
        }
        const int otu = order[next];
        network.edges.push_back({nearest[otu], otu, key[otu]});
        if (key[otu] == infinity_marker) ++network.unconnected;
    }
}

std::vector<std::vector<int>> find_links(int n, const DistanceOf& distance, std::span<const TreeEdge> edges) {
    std::vector<LinkList> lists(n);
    for (const TreeEdge& edge : edges) {
        for (int otu = 0; otu < n; ++otu) {
            if (otu != edge.first && between(distance, edge.second, otu) == edge.length)
                lists[edge.second].add(otu);
        }
    }
    for (const TreeEdge& edge : edges) lists[edge.first].remove(edge.second);
    // A link noted at both ends stays with the lower one; this also drops a link from an OTU to itself.
    for (int a = 0; a < n; ++a) lists[a].for_each([&](int b) { lists[b].remove(a); });

    const ComponentTree tree(edges);
    std::vector<std::vector<int>> links;
    for (int a = 0; a < n; ++a) {
        lists[a].for_each([&](int b) {
            if (!tree.test_link(a, b, between(distance, a, b))) lists[a].remove(b);
        });
        links.push_back(lists[a].entries());
    }
    return links;
}

}  // namespace

TMinSpaNet MakeNetwork(int n, const DistanceOf& distance) {
    TMinSpaNet network;
    grow_tree(n, distance, network);
    network.alt_links = find_links(n, distance, network.edges);
    return network;
}

void write_newick(std::ostream& out, const TMinSpaNet& network, std::span<const std::string> labels) {
    std::vector<std::vector<const TreeEdge*>> unwritten(labels.size());
    for (const TreeEdge& edge : network.edges) unwritten[edge.first].push_back(&edge);

    // A tree can be one long chain, too deep for recursion.
    std::vector<int> path;
    const auto enter = [&](int otu) {
        out << std::string(unwritten[otu].size(), '(') << labels[otu];
        path.push_back(otu);
    };
    if (!labels.empty()) enter(0);
    while (!path.empty()) {
        if (const auto& branches = unwritten[path.back()]; !branches.empty()) {
            out << ":0, ";
            enter(branches.back()->second);
            continue;
        }
        path.pop_back();
        if (path.empty()) break;
        out << ':' << unwritten[path.back()].back()->length << ')';
        unwritten[path.back()].pop_back();
    }
    out << ";\n";
}

}  // namespace korv
