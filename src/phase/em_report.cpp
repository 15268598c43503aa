#include "phase/em_report.hpp"

#include <algorithm>
#include <numeric>
#include <ostream>

#include "core/heap_sort.hpp"
#include "core/number_format.hpp"
#include "project/profile.hpp"
#include "report/escape.hpp"

namespace korv {
namespace {

struct RatedGenotype {
    TGenotype genotype;
    double probability;
};

}  // namespace

EmReport::EmReport(const EmEstimate& estimate, const TAlleleDB& alleles, char separator, double threshold)
    : estimate_(estimate),
      alleles_(alleles),
      separator_(separator),
      threshold_(threshold),
      by_name_(estimate.frequencies.size()),
      output_number_(estimate.frequencies.size()) {
    const GenotypeLists& lists = estimate.lists;
    std::iota(by_name_.begin(), by_name_.end(), 0);
    std::ranges::sort(by_name_, [&](int left, int right) {
        const Haplotype haplotype = lists.haplotypes[left];
        const auto [one, other] = std::ranges::mismatch(haplotype, lists.haplotypes[right]);
        if (one == haplotype.end()) return false;
        const int locus = lists.loci[one - haplotype.begin()];
        return alleles.name(locus, *one) < alleles.name(locus, *other);
    });
    int listed = 0;
    int unlisted = 0;
    for (const int haplotype : by_name_) {
        output_number_[haplotype] = estimate.frequencies[haplotype] > threshold ? ++listed : --unlisted;
    }
}

void EmReport::print_haplotypes(std::ostream& out, std::span<const double> deviations, Rows rows) const {
    out << std::right << std::showpoint << '\n'
        << boxed("Maximum-likelihood haplotype frequencies :", '-', 42)
        << "\nTotal number of possible haplotypes      :" << padded(by_name_.size(), 15)
        << "\nMinimum frequency to reach for output    :" << general(threshold_, 15, 3) << "\n\n"
        << rule('-', 39) << '\n'
        << padded("#", 5) << padded("Haplotype", 12) << padded("Freq.", 10) << padded("s.d.", 10) << '\n'
        << rule('-', 39) << "\n\n";
    const bool compacted = rows == Rows::compacted;
    int listed = 0;
    double listed_sum = 0.0;
    for (const int haplotype : by_name_) {
        if (output_number_[haplotype] < 0) continue;
        const double frequency = estimate_.frequencies[haplotype];
        listed_sum += frequency;
        out << padded(++listed, 5) << padded("UNKNOWN", 12) << (compacted ? "\t" : "")
            << fixed(frequency, 10, 6)
            << fixed(deviations.empty() ? 0.0 : deviations[haplotype], compacted ? 10 : 12, 6) << '\t';
        print_haplotype(out, haplotype);
    }
    const double sum = std::accumulate(estimate_.frequencies.begin(), estimate_.frequencies.end(), 0.0);
    out << rule('-', 39) << "\n\nSum of all " << by_name_.size()
        << " haplotype frequencies : " << fixed(sum, 0, 6) << "\n\nSum of " << listed
        << " listed frequencies : " << fixed(listed_sum, 0, 6) << "\n\n";
}

void EmReport::print_ML_genot_freqs(std::ostream& out, const TPhenDB& phenotypes) const {
    out << std::right << std::showpoint << "\n\n"
        << boxed("Maximum-likelihood frequencies of genotypes", '-', 43)
        << "\n(Haplotypes that are not listed above have a negative id)\n\n";
    for (int entry = 0; entry < std::ssize(phenotypes); ++entry)
        print_phenotype(out, phenotypes[entry], entry);
}

void EmReport::print_haplotype(std::ostream& out, int haplotype) const {
    std::string text;
    auto locus = estimate_.lists.loci.begin();
    for (const AlleleCode allele : estimate_.lists.haplotypes[haplotype]) {
        text += alleles_.name(*locus++, allele);
        if (separator_ != no_separator) text += separator_;
    }
    out << escaped(text) << '\n';
}

void EmReport::print_phenotype(std::ostream& out, const TPhenotype& phenotype, int entry) const {
    const GenotypeLists& lists = estimate_.lists;
    if (lists.phenotype_of_entry[entry] == GenotypeLists::left_out) {
        out << "\nGenotypes are undefined for this phenotype...\n";
        return;
    }
    std::vector<RatedGenotype> genotypes;
    double total = 0.0;
    for (const TGenotype genotype : lists.genotypes_of(lists.phenotype_of_entry[entry])) {
        genotypes.push_back(
            {genotype, genotype_probability(genotype, estimate_.frequencies, estimate_.inbreeding)});
        total += genotypes.back().probability;
    }
    heap_sort(genotypes,
              [](const auto& left, const auto& right) { return left.probability > right.probability; });

    const int name_width = static_cast<int>(phenotype.name.size()) + 2;
    out << '\n'
        << rule('=', 16) << "\nPhenotype #" << padded(entry + 1, 5) << '\n'
        << rule('=', 16) << '\n'
        << padded("Name", name_width) << '\t' << padded("Abs. Freq.", 12) << '\t'
        << padded("Rel. Freq.\n", 12) << escaped(phenotype.name, name_width) << '\t'
        << padded(phenotype.individuals(), 7) << '\t' << fixed(total, 18, 6) << "\n\nList of genotypes ("
        << padded(genotypes.size(), 5) << ")\n"
        << rule('-', 25) << "\nGen. #\t" << padded("Rel. Freq.", 12) << '\t' << padded("Exp. Freq.", 12)
        << '\t' << padded("Hapl. IDs", 12) << "\tHaplotypes\n";
    for (int number = 0; const auto& [unordered, probability] : genotypes) {
        if (!(probability / total > threshold_)) break;
        const TGenotype genotype = as_written(unordered, phenotype, lists);
        out << padded(++number, 5) << '\t' << fixed(probability / total, 12, 6) << '\t'
            << fixed(probability, 12, 6) << '\t' << padded(output_number_[genotype.first], 12) << '\t';
        print_haplotype(out, genotype.first);
        out << blanks(5) << '\t' << blanks(12) << '\t' << blanks(12) << '\t'
            << padded(output_number_[genotype.second], 12) << '\t';
        print_haplotype(out, genotype.second);
    }
}

}  // namespace korv
