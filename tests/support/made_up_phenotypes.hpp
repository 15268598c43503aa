#pragma once

#include <utility>
#include <vector>

#include "core/random.hpp"
#include "project/phenotypes.hpp"

namespace korv {

inline TPhenotype phenotype(double count, std::vector<AlleleCode> first, std::vector<AlleleCode> second) {
    TPhenotype result;
    result.count = count;
    result.gametes[0].alleles = std::move(first);
    result.gametes[1].alleles = std::move(second);
    return result;
}

/// Single individuals whose alleles are drawn evenly from `lowest` to `highest`.
inline TPhenDB random_phenotypes(int individuals, int loci, AlleleCode lowest, AlleleCode highest) {
    TPhenDB phenotypes(individuals);
    for (TPhenotype& individual : phenotypes) {
        for (Gamete& gamete : individual.gametes) {
            for (int locus = 0; locus < loci; ++locus) {
                gamete.alleles.push_back(lowest + rand_int(highest - lowest + 1));
            }
        }
    }
    return phenotypes;
}

/// Single individuals made of random pairs of `founders`, written in a random phase.
inline TPhenDB scrambled_pairs(int individuals, const std::vector<std::vector<AlleleCode>>& founders) {
    TPhenDB phenotypes;
    const int num_founders = static_cast<int>(founders.size());
    for (int i = 0; i < individuals; ++i) {
        auto first = founders[rand_int(num_founders)];
        auto second = founders[rand_int(num_founders)];
        for (std::size_t locus = 0; locus < first.size(); ++locus) {
            if (ran3() < 0.5) std::swap(first[locus], second[locus]);
        }
        phenotypes.push_back(phenotype(1, first, second));
    }
    return phenotypes;
}

}  // namespace korv
