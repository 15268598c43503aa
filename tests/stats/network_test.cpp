#include "stats/network.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <sstream>
#include <tuple>
#include <utility>

namespace korv {
namespace {

using Matrix = std::vector<std::vector<double>>;
using Links = std::vector<std::vector<int>>;
using Edges = std::vector<std::tuple<int, int, double>>;

Matrix matrix_of(int n, double others, const Edges& distances) {
    Matrix matrix(n, std::vector(n, others));
    for (int i = 0; i < n; ++i) matrix[i][i] = 0.0;
    for (const auto& [a, b, d] : distances) matrix[a][b] = matrix[b][a] = d;
    return matrix;
}

TMinSpaNet network_of(const Matrix& matrix) {
    return MakeNetwork(static_cast<int>(matrix.size()), [&](int row, int column) {
        EXPECT_GE(row, column);
        return matrix[row][column];
    });
}

Edges edges_of(const TMinSpaNet& network) {
    Edges edges;
    for (const auto& [first, second, length] : network.edges) edges.emplace_back(first, second, length);
    return edges;
}

double kruskal_length(const Matrix& matrix) {
    std::vector<std::tuple<double, int, int>> pairs;
    for (int a = 0; a < std::ssize(matrix); ++a) {
        for (int b = 0; b < a; ++b) pairs.emplace_back(matrix[a][b], a, b);
    }
    std::ranges::sort(pairs);
    std::vector<int> component(matrix.size());
    std::iota(component.begin(), component.end(), 0);
    double length = 0.0;
    for (const auto& [d, a, b] : pairs) {
        if (component[a] != component[b]) length += d;
        std::ranges::replace(component, int{component[a]}, int{component[b]});
    }
    return length;
}

/// The binary tree with real nodes, searched step by step.
class PlainTree {
public:
    explicit PlainTree(const TMinSpaNet& network) {
        for (const auto& [first, second, length] : network.edges) {
            int leaf = top(0, first, first);
            while (nodes_[leaf].next[0] >= 0) leaf = nodes_[leaf].next[0];
            nodes_[leaf].length = length;
            for (const int son : {0, 1}) {
                nodes_[leaf].next[son] = static_cast<int>(nodes_.size());
                nodes_.push_back({son == 0 ? first : second, 0.0, {-1, -1, leaf}});
            }
        }
    }

    bool passes(int a, int b, double length) {
        marks_.assign(nodes_.size(), {});
        const int start = top(0, a, b);
        bool pass = false;
        search(start, a + b - nodes_[start].id, length, pass);
        return pass;
    }

    std::string newick(int at = 0) const {
        const Node& node = nodes_[at];
        if (node.next[0] < 0) return std::to_string(node.id);
        std::ostringstream text;
        text << '(' << newick(node.next[0]) << ":0, " << newick(node.next[1]) << ':' << node.length << ')';
        return text.str();
    }

private:
    struct Node {
        int id;
        double length;
        std::array<int, 3> next;  // first son, second son, parent
    };

    int top(int at, int a, int b) const {
        if (at < 0 || nodes_[at].id == a || nodes_[at].id == b) return at;
        const int found = top(nodes_[at].next[0], a, b);
        return found >= 0 ? found : top(nodes_[at].next[1], a, b);
    }

    bool search(int at, int target, double length, bool& pass) {
        if (nodes_[at].id == target) return true;
        for (const int way : {0, 1, 2}) {
            if (nodes_[at].next[way] < 0 || std::exchange(marks_[at][way], true)) continue;
            if (search(nodes_[at].next[way], target, length, pass)) {
                pass |= nodes_[at].length == length;
                return true;
            }
        }
        return false;
    }

    std::vector<Node> nodes_{{0, 0.0, {-1, -1, -1}}};
    std::vector<std::array<bool, 3>> marks_;
};

Links plain_links(const Matrix& matrix, const TMinSpaNet& network, int& rejected) {
    const int n = static_cast<int>(matrix.size());
    Links links(n);
    const auto holds = [&](int a, int b) { return std::ranges::count(links[a], b) > 0; };
    const auto remove = [&](int a, int b) {
        if (!holds(a, b)) return;
        *std::ranges::find(links[a], b) = links[a].back();
        links[a].pop_back();
    };
    for (const auto& [first, second, length] : network.edges) {
        for (int x = 0; x < n; ++x) {
            if (x != first && matrix[second][x] == length) links[second].push_back(x);
        }
    }
    for (const TreeEdge& edge : network.edges) remove(edge.first, edge.second);
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (holds(a, b)) remove(b, a);
        }
    }
    PlainTree tree(network);
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            if (!holds(a, b) || tree.passes(a, b, matrix[a][b])) continue;
            remove(a, b);
            ++rejected;
        }
    }
    return links;
}

TEST(Network, AgreesWithKruskalAndThePlainSearchOnRandomMatrices) {
    std::mt19937 random(1);
    int rejected = 0;
    for (int round = 0; round < 600; ++round) {
        const int n = 1 + round % 17;
        Matrix matrix = matrix_of(n, 0.0, {});
        std::vector<std::string> labels;
        for (int a = 0; a < n; ++a) {
            labels.push_back(std::to_string(a));
            for (int b = 0; b < a; ++b)
                matrix[a][b] = matrix[b][a] = static_cast<double>(random() % (2 + round % 13));
        }
        const TMinSpaNet network = network_of(matrix);
        double length = 0.0;
        for (const TreeEdge& edge : network.edges) length += edge.length;
        ASSERT_EQ(length, kruskal_length(matrix));
        ASSERT_EQ(network.alt_links, plain_links(matrix, network, rejected));

        std::ostringstream newick;
        write_newick(newick, network, labels);
        ASSERT_EQ(newick.str(), PlainTree(network).newick() + ";\n");
    }
    EXPECT_GT(rejected, 20);
}

TEST(Network, BreaksTiesInItsWorkingOrder) {
    const TMinSpaNet network = network_of(matrix_of(4, 3, {{0, 3, 1}}));
    EXPECT_EQ(edges_of(network), (Edges{{0, 3, 1}, {0, 2, 3}, {0, 1, 3}}));
    EXPECT_EQ(network.alt_links, (Links{{}, {2, 3}, {3}, {}}));
}

TEST(Network, KeepsALinkThatPassesByADetour) {
    const TMinSpaNet network =
        network_of(matrix_of(5, 10, {{0, 1, 5}, {1, 2, 5}, {1, 3, 1}, {3, 4, 1}, {1, 4, 5}}));
    EXPECT_EQ(edges_of(network), (Edges{{0, 1, 5}, {1, 3, 1}, {3, 4, 1}, {1, 2, 5}}));
    EXPECT_EQ(network.alt_links, (Links{{}, {4}, {}, {}, {}}));
}

TEST(Network, HangsUnreachableOtusOnTheFirst) {
    const TMinSpaNet network = network_of(matrix_of(3, 1, {{0, 2, NAN}, {1, 2, INFINITY}}));
    EXPECT_EQ(network.unconnected, 1);
    EXPECT_EQ(network.edges[1].first, 0);
    EXPECT_TRUE(network_of({}).edges.empty());
}

}  // namespace
}  // namespace korv
