#include "stats/heterozygosity.hpp"

#include <cstdint>
#include <map>
#include <vector>

#include "core/number_format.hpp"
#include "stats/gene_diversity.hpp"

namespace korv {

void print_heterozygosity(const TPhenDB& phenotypes, std::ostream& out) {
    std::int64_t heterozygotes = 0;
    std::map<std::vector<AlleleCode>, double> copies;
    for (const TPhenotype& phenotype : phenotypes) {
        if (phenotype.gametes[0].alleles != phenotype.gametes[1].alleles)
            heterozygotes += phenotype.individuals();
        for (const Gamete& gamete : phenotype.gametes) copies[gamete.alleles] += phenotype.individuals();
    }
    double squares = 0.0;
    for (const auto& [gamete, count] : copies) squares += count * count;

    const std::int64_t individuals = num_individuals(phenotypes);
    const auto n = static_cast<double>(individuals);
    out << "No. of Heterozygotes     : " << heterozygotes << '\n'
        << "No. of Homozygotes       : " << individuals - heterozygotes << '\n'
        << "Obs.Heter.               : " << current(n > 0.0 ? static_cast<double>(heterozygotes) / n : 0.0)
        << '\n'
        << "Exp.Heter.               : " << current(expected_heterozygosity(squares, 2.0 * n)) << "\n\n";
}

}  // namespace korv
