#include "stats/pop_genetics.hpp"

#include <algorithm>
#include <functional>

namespace korv {

std::vector<int> haplotype_counts(const Population& sample) {
    std::vector<int> counts;
    for (const PHaploDef& entry : sample.haplotype_list) {
        if (entry.count > 0) counts.push_back(entry.count);
    }
    std::ranges::sort(counts, std::greater{});
    return counts;
}

const GeneDiversity& gene_diversity(PopGenetics& sample) {
    return sample.results.gene_diversity.emplace(
        gene_diversity(haplotype_counts(sample), sample.sample_size));
}

const Estimate& theta_hom(PopGenetics& sample) {
    const GeneDiversity& diversity = gene_diversity(sample);
    return sample.results.theta_hom.emplace(theta_hom(diversity.homozygosity(), diversity.gene_div_sd));
}

}  // namespace korv
