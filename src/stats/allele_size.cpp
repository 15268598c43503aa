#include "stats/allele_size.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "stats/allele_tally.hpp"

namespace korv {

int allele_size(std::string_view name) {
    // Cut first, so that "inf", "nan" and "0x1A" are names like any other.
    const std::string number(name.substr(0, name.find_first_not_of(" \t+-.0123456789eE")));
    constexpr double largest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::strtod(number.c_str(), nullptr) + 0.5, -largest, largest));
}

std::vector<double> convert_alleles_to_numbers(const Population& sample) {
    AlleleTally tally(sample);
    if (num_individuals(sample.phen_db) == 0) {
        tally.add(sample.haplotype_list);
    } else {
        for (const TPhenotype& phenotype : sample.phen_db) tally.add(phenotype, phenotype.count);
    }

    std::vector<double> means;
    for (int locus = 0; locus < tally.num_loci(); ++locus) {
        double copies = 0.0;
        double sizes = 0.0;
        tally.for_each_allele(locus, [&](AlleleCode, const std::string& name, double count) {
            if (is_missing(name, sample.profile)) return;
            copies += count;
            sizes += count * allele_size(name);
        });
        means.push_back(copies == 0.0 ? 0.0 : sizes / copies);
    }
    return means;
}

}  // namespace korv
