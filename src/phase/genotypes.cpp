#include "phase/genotypes.hpp"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/errors.hpp"
#include "phase/phenotype_db.hpp"

namespace korv {
namespace {

/// Each genotype may bring two new haplotypes, so these keep the tables within a few gigabytes.
constexpr double max_genotypes = 1 << 24;
constexpr double max_genotypes_times_loci = 1 << 28;

/// The ways in which the two alleles seen at each new locus can lie on two haplotypes.
class Arrangements {
public:
    /// `alleles` holds two for each locus.
    void set_phenotype(std::span<const AlleleCode> alleles, bool recessive) {
        alleles_ = alleles;
        variable_.clear();
        for (std::size_t locus = 0; 2 * locus < alleles.size(); ++locus) {
            const AlleleCode one = alleles[2 * locus];
            const AlleleCode other = alleles[2 * locus + 1];
            if (one != other) {
                variable_.push_back({locus, 2, {{one, other}, {other, one}}});
            } else if (recessive && one != recessive_allele) {
                variable_.push_back(
                    {locus, 3, {{one, one}, {one, recessive_allele}, {recessive_allele, one}}});
            }
        }
    }

    /// How many `for_each` visits. When the haplotypes are `alike` so far, mirror images count once.
    double count(bool alike) const {
        double ordered = 1.0;
        bool may_be_homozygous = true;
        for (const Variable& variable : variable_) {
            ordered *= variable.num_choices;
            may_be_homozygous &= variable.num_choices == 3;
        }
        return alike ? (ordered + may_be_homozygous) / 2 : ordered;
    }

    /// Writes each arrangement in turn into `first` and `second` and calls `visit`.
    template <class Visit>
    void for_each(bool alike, std::span<AlleleCode> first, std::span<AlleleCode> second, Visit visit) const {
        for (std::size_t locus = 0; locus < first.size(); ++locus) {
            first[locus] = alleles_[2 * locus];
            second[locus] = alleles_[2 * locus + 1];
        }
        arrange(0, alike, first, second, visit);
    }

private:
    struct Variable {
        std::size_t locus;
        int num_choices;
        /// The last is the mirror image of the one before it.
        std::pair<AlleleCode, AlleleCode> choices[3];
    };

    template <class Visit>
    void arrange(std::size_t next, bool alike, std::span<AlleleCode> first, std::span<AlleleCode> second,
                 Visit& visit) const {
        if (next == variable_.size()) return visit();
        const Variable& variable = variable_[next];
        for (int choice = 0; choice < variable.num_choices - alike; ++choice) {
            const auto [one, other] = variable.choices[choice];
            first[variable.locus] = one;
            second[variable.locus] = other;
            arrange(next + 1, alike && one == other, first, second, visit);
        }
    }

    std::span<const AlleleCode> alleles_;
    std::vector<Variable> variable_;
};

/// Builds the genotype lists over the loci of earlier lists and some further ones.
class Extension {
public:
    Extension(const TPhenDB& phenotypes, const GenotypeLists& previous, std::span<const double> frequencies,
              std::span<const int> further_loci)
        : phenotypes_(phenotypes),
          previous_(previous),
          frequencies_(frequencies),
          further_loci_(further_loci),
          keys_(1 + 2 * further_loci.size()) {
        lists_.loci = previous.loci;
        lists_.loci.insert(lists_.loci.end(), further_loci.begin(), further_loci.end());
        lists_.recessive = previous.recessive;
        lists_.haplotypes = TPopHaploDB(lists_.loci.size());
    }

    std::optional<GenotypeLists> build() && {
        merge_entries();
        const double total = count_genotypes();
        if (total > max_genotypes ||
            total * static_cast<double>(lists_.loci.size()) > max_genotypes_times_loci) {
            global_errors.report(Severity::error, "TPhenotype::build_genotypes()",
                                 Message::too_many_heterozygous_loci);
            return std::nullopt;
        }
        lists_.genotypes.reserve(static_cast<std::size_t>(total));
        enumerate();
        return std::move(lists_);
    }

private:
    /// Entries are alike when they were so before and show the same alleles at the further loci.
    void merge_entries() {
        std::vector<AlleleCode> key;
        lists_.phenotype_of_entry.assign(phenotypes_.size(), GenotypeLists::left_out);
        for (std::size_t entry = 0; entry < phenotypes_.size(); ++entry) {
            const TPhenotype& phenotype = phenotypes_[entry];
            if (phenotype.count <= 0.0) continue;
            key.assign(1, previous_.phenotype_of_entry[entry]);
            append_phase_free(key, phenotype, further_loci_);
            const int distinct = keys_.add_haplotype(key);
            if (distinct == lists_.num_phenotypes()) {
                lists_.counts.push_back(0.0);
                examples_.push_back(&phenotype);
            }
            lists_.counts[distinct] += phenotype.count;
            lists_.phenotype_of_entry[entry] = distinct;
        }
    }

    /// Prepares the arrangements of a distinct phenotype and visits its genotypes that are to be extended.
    template <class Visit>
    void for_each_survivor(int phenotype, Visit visit) {
        const Haplotype key = keys_[phenotype];
        arrangements_.set_phenotype(key.subspan(1), lists_.recessive);
        for (const TGenotype genotype : previous_.genotypes_of(key[0])) {
            if (frequencies_[genotype.first] > 0.0 && frequencies_[genotype.second] > 0.0) visit(genotype);
        }
    }

    double count_genotypes() {
        double total = 0.0;
        for (int phenotype = 0; phenotype < lists_.num_phenotypes(); ++phenotype) {
            for_each_survivor(phenotype,
                              [&](TGenotype stem) { total += arrangements_.count(stem.homozygous()); });
        }
        return total;
    }

    void enumerate() {
        std::vector<AlleleCode> first(lists_.loci.size());
        std::vector<AlleleCode> second(lists_.loci.size());
        const std::size_t new_loci = further_loci_.size();
        for (int phenotype = 0; phenotype < lists_.num_phenotypes(); ++phenotype) {
            const auto add_genotype = [&] {
                lists_.genotypes.push_back({add_haplotype(first, *examples_[phenotype]),
                                            add_haplotype(second, *examples_[phenotype])});
            };
            for_each_survivor(phenotype, [&](TGenotype stem) {
                std::ranges::copy(previous_.haplotypes[stem.first], first.begin());
                std::ranges::copy(previous_.haplotypes[stem.second], second.begin());
                arrangements_.for_each(stem.homozygous(), std::span(first).last(new_loci),
                                       std::span(second).last(new_loci), add_genotype);
            });
            lists_.bounds.push_back(static_cast<int>(lists_.genotypes.size()));
        }
    }

    int add_haplotype(Haplotype haplotype, const TPhenotype& phenotype) {
        const int index = lists_.haplotypes.add_haplotype(haplotype);
        if (std::cmp_equal(index, lists_.conjectured.size())) {
            lists_.conjectured.push_back(lists_.recessive && holds_unseen_allele(haplotype, phenotype));
        }
        return index;
    }

    bool holds_unseen_allele(Haplotype haplotype, const TPhenotype& phenotype) const {
        for (std::size_t column = 0; column < haplotype.size(); ++column) {
            const auto shows = [&](const Gamete& gamete) {
                return gamete.alleles[lists_.loci[column]] == haplotype[column];
            };
            if (std::ranges::none_of(phenotype.gametes, shows)) return true;
        }
        return false;
    }

    const TPhenDB& phenotypes_;
    const GenotypeLists& previous_;
    std::span<const double> frequencies_;
    std::span<const int> further_loci_;

    /// For each distinct phenotype: its number in `previous_`, then its two alleles at each further locus.
    TPopHaploDB keys_;
    /// For each distinct phenotype, its first entry.
    std::vector<const TPhenotype*> examples_;
    Arrangements arrangements_;
    GenotypeLists lists_;
};

}  // namespace

std::optional<GenotypeLists> build_genotypes(const TPhenDB& phenotypes, std::span<const int> loci,
                                             bool recessive) {
    // Over no locus at all, everybody is homozygous for the one empty haplotype.
    GenotypeLists start;
    start.recessive = recessive;
    const int empty = start.haplotypes.add_haplotype({});
    start.phenotype_of_entry.assign(phenotypes.size(), 0);
    start.genotypes.push_back({empty, empty});
    start.bounds.push_back(1);
    constexpr double frequencies[] = {1.0};
    return build_compatible_genotypes(phenotypes, start, frequencies, loci);
}

std::optional<GenotypeLists> build_compatible_genotypes(const TPhenDB& phenotypes,
                                                        const GenotypeLists& previous,
                                                        std::span<const double> previous_frequencies,
                                                        std::span<const int> further_loci) {
    return Extension(phenotypes, previous, previous_frequencies, further_loci).build();
}

void sort_loci(GenotypeLists& lists) {
    std::vector<std::size_t> columns(lists.loci.size());
    std::iota(columns.begin(), columns.end(), 0);
    std::ranges::sort(columns, {}, [&](std::size_t column) { return lists.loci[column]; });

    TPopHaploDB sorted(columns.size());
    std::vector<AlleleCode> alleles(columns.size());
    for (int index = 0; index < lists.haplotypes.size(); ++index) {
        const Haplotype haplotype = lists.haplotypes[index];
        std::ranges::transform(columns, alleles.begin(),
                               [&](std::size_t column) { return haplotype[column]; });
        sorted.add_haplotype(alleles);
    }
    lists.haplotypes = std::move(sorted);
    std::ranges::sort(lists.loci);
}

TGenotype as_written(TGenotype genotype, const TPhenotype& phenotype, const GenotypeLists& lists) {
    const Haplotype first = lists.haplotypes[genotype.first];
    const Haplotype second = lists.haplotypes[genotype.second];
    const auto written = [&](int gamete, std::size_t column) {
        return phenotype.gametes[gamete].alleles[lists.loci[column]];
    };
    // The first haplotype agrees with the first line of data at one deciding locus: where a recessive allele
    // is first hidden, or else at a heterozygous locus.
    const auto decided_at = [&](std::size_t column) {
        return first[column] == written(0, column) ? genotype : TGenotype{genotype.second, genotype.first};
    };
    std::vector<std::size_t> heterozygous;
    for (std::size_t column = 0; column < first.size(); ++column) {
        if (first[column] == second[column]) continue;
        if (written(0, column) == written(1, column)) return decided_at(column);
        heterozygous.push_back(column);
    }
    if (heterozygous.empty()) return genotype;
    const bool could_hide = lists.recessive && heterozygous.size() < first.size();
    return decided_at(could_hide ? heterozygous.back() : heterozygous.front());
}

}  // namespace korv
