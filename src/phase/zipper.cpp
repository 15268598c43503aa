#include "phase/zipper.hpp"

#include <algorithm>
#include <utility>

#include "core/random.hpp"

namespace korv {
namespace {

/// Sattolo's shuffle: a random cyclic permutation, so no locus keeps its place.
void shuffle_cyclically(std::vector<int>& order) {
    for (int k = static_cast<int>(order.size()) - 1; k > 0; --k) std::swap(order[k], order[rand_int(k)]);
}

std::optional<EmEstimate> zip(const TPhenDB& phenotypes, std::span<const int> order, std::size_t window_size,
                              EmOptions& options) {
    std::optional<EmEstimate> estimate;
    do {
        const auto window = order.first(std::min(window_size, order.size()));
        order = order.subspan(window.size());
        auto lists =
            estimate ? build_compatible_genotypes(phenotypes, estimate->lists, estimate->frequencies, window)
                     : build_genotypes(phenotypes, window, options.recessive);
        if (!lists) return std::nullopt;
        estimate = maximise_likelihood(std::move(*lists), options);
        if (estimate->inbreeding > 0.0) options.inbreeding = estimate->inbreeding;
    } while (!order.empty());
    return estimate;
}

}  // namespace

std::optional<ZipperEstimate> estimate_by_zipper(const TPhenDB& phenotypes, std::span<const int> loci,
                                                 int window_size, int random_orders, EmOptions& options) {
    std::optional<ZipperEstimate> best;
    for (int attempt = 0; attempt < std::max(random_orders, 1); ++attempt) {
        std::vector<int> order(loci.begin(), loci.end());
        if (random_orders > 0) shuffle_cyclically(order);
        auto estimate = zip(phenotypes, order, window_size, options);
        if (estimate && (!best || estimate->log_likelihood > best->estimate.log_likelihood)) {
            best = {std::move(*estimate), std::move(order)};
        }
    }
    if (best) sort_loci(best->estimate.lists);
    return best;
}

}  // namespace korv
