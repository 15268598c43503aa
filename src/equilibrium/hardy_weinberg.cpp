#include "equilibrium/hardy_weinberg.hpp"

#include <map>
#include <ostream>
#include <span>
#include <utility>

#include "core/number_format.hpp"
#include "equilibrium/chain_batches.hpp"
#include "equilibrium/type_numbers.hpp"

namespace korv {
namespace {

constexpr int longest_single_chain = 200000;
constexpr int table_width = 72;

struct Genotype {
    int first;
    int second;
    int individuals;
};

GenotypeTable tabulate(int types, std::span<const Genotype> genotypes) {
    GenotypeTable table(types);
    for (const auto [first, second, individuals] : genotypes) table(first, second) += individuals;
    return table;
}

ChainEstimate make_hw_test2(GenotypeTable table, const settings& options) {
    GenotypeChain chain(std::move(table));
    return run_single_chain(chain, options.MarkovChainStepsHW, options.MarkovChainDememorisationStepsHW);
}

ChainEstimate make_hw_test3(GenotypeTable table, const settings& options) {
    GenotypeChain chain(std::move(table));
    return run_restarted(chain, square_root_batches(options.MarkovChainStepsHW),
                         options.MarkovChainDememorisationStepsHW, options.PrecisionOnPValueHW);
}

void print_chain_header(std::ostream& out, std::string_view tested, const settings& options) {
    out << "\nExact test using a Markov chain (for all " << tested << "):"
        << "\nForecasted chain length     :" << options.MarkovChainStepsHW
        << "\nDememorization steps        :" << options.MarkovChainDememorisationStepsHW << "\n\n";
}

void test_locus(const Population& sample, int locus, const settings& options, std::ostream& out) {
    out << padded(locus + 1, 5);
    GenotypeTable table = make_hw_table(sample, locus);
    if (table.types < 2) {
        out << "   This locus is monomorphic: no test done.";
        progress.advance(work_per_chain_step * options.MarkovChainStepsHW);
        return;
    }
    const LocusHeterozygosity heterozygosity = locus_allele_counts(table);
    const ChainEstimate test = make_hw_test2(std::move(table), options);
    out << std::showpoint << padded(heterozygosity.genotypes, 8) << fixed(heterozygosity.observed, 14, 5)
        << fixed(heterozygosity.expected, 13, 5) << fixed(test.p_value, 11, 5)
        << fixed(test.standard_deviation, 9, 5) << padded(test.steps, 12);
}

void test_haplotypes(const Population& sample, const settings& options, std::ostream& out) {
    GenotypeTable table = make_hw_table(sample);
    const auto run = options.MarkovChainStepsHW <= longest_single_chain ? make_hw_test2 : make_hw_test3;
    const ChainEstimate test = table.types < 2 ? untestable : run(std::move(table), options);
    print_chain_header(out, "Haplotypes", options);
    out << "Markov Chain test:  P value : " << std::showpoint << fixed(test.p_value, 0, 5) << " +/- "
        << fixed(test.standard_deviation, 10, 5) << padded(" (", 8) << test.steps << " steps done\n";
}

}  // namespace

GenotypeTable make_hw_table(const Population& sample, int locus) {
    const AlleleCode missing = sample.allele_db->loci[locus].missing_allele(sample.profile.MissingData);
    TypeNumbers types;
    std::vector<Genotype> genotypes;
    for (const TPhenotype& phenotype : sample.phen_db) {
        const AlleleCode first = phenotype.gametes[0].alleles[locus];
        const AlleleCode second = phenotype.gametes[1].alleles[locus];
        if (first == missing || second == missing) continue;
        genotypes.push_back({types.number(first), types.number(second), phenotype.individuals()});
    }
    return tabulate(types.size(), genotypes);
}

GenotypeTable make_hw_table(const Population& sample) {
    std::map<std::vector<AlleleCode>, int> types;
    const auto number = [&](const Gamete& gamete) {
        return types.try_emplace(gamete.alleles, types.size()).first->second;
    };
    std::vector<Genotype> genotypes;
    for (const TPhenotype& phenotype : sample.phen_db) {
        genotypes.push_back(
            {number(phenotype.gametes[0]), number(phenotype.gametes[1]), phenotype.individuals()});
    }
    return tabulate(static_cast<int>(types.size()), genotypes);
}

LocusHeterozygosity locus_allele_counts(const GenotypeTable& table) {
    double copies = 0.0;
    double squares = 0.0;
    double homozygotes = 0.0;
    for (int allele = 0; allele < table.types; ++allele) {
        double count = table(allele, allele);
        homozygotes += count;
        for (int other = 0; other < table.types; ++other) count += table(allele, other);
        copies += count;
        squares += count * count;
    }
    if (copies == 0.0) return {};
    const double individuals = copies / 2;
    return {static_cast<std::int64_t>(individuals), (individuals - homozygotes) / individuals,
            copies / (copies - 1) * (1.0 - squares / (copies * copies))};
}

void make_hw_test(const Population& sample, const settings& options, std::ostream& out) {
    const bool exact =
        options.MakeHWExactTest && check_length("MarkovChainStepsHW", options.MarkovChainStepsHW, out);
    const auto level =
        sample.profile.GameticPhase ? HardyWeinbergLevel{options.TypeOfTestHW} : HardyWeinbergLevel::loci;
    const bool by_locus = level != HardyWeinbergLevel::haplotypes;
    const bool by_haplotype = level == HardyWeinbergLevel::haplotypes || level == HardyWeinbergLevel::both;

    if (by_locus) print_chain_header(out, "Loci", options);
    out << std::right << rule('-', table_width) << '\n'
        << padded("Locus", 5) << padded("#Genot", 8) << padded("Obs.Het.", 15) << padded("Exp.Het.", 13)
        << padded("P-value", 10) << padded("s.d.", 9) << padded("Steps done\n", 13) << rule('-', table_width)
        << '\n';
    for (int locus = 0, loci = sample.get_num_loci(); locus < loci; ++locus) {
        if (exact && by_locus) test_locus(sample, locus, options, out);
        out << '\n';
    }
    out << rule('-', table_width) << '\n';
    if (exact && by_haplotype) test_haplotypes(sample, options, out);
    out << "\n\n";
}

}  // namespace korv
