#include "stats/haplotype_frequencies.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>

#include "core/errors.hpp"
#include "settings/summary_files.hpp"

namespace korv {
namespace {

struct HaplotypeCount {
    const HaploDef* haplodef;
    double copies;
};

/// The sample's haplotypes in order of first appearance. FREQUENCY haplotypes have only names to tell them
/// apart.
std::vector<HaplotypeCount> distinct_haplotypes(const Population& sample) {
    const bool by_name = sample.profile.DataType == DataType::frequency;
    const auto less = [by_name](const HaploDef* a, const HaploDef* b) {
        return by_name ? a->name < b->name : a->alleles < b->alleles;
    };
    std::map<const HaploDef*, std::size_t, decltype(less)> positions(less);
    std::vector<HaplotypeCount> haplotypes;
    for (const auto& [haplodef, count] : sample.haplotype_list) {
        const auto [position, is_new] = positions.try_emplace(haplodef, haplotypes.size());
        if (is_new) haplotypes.push_back({haplodef, 0.0});
        haplotypes[position->second].copies += count;
    }
    return haplotypes;
}

struct AlleleShare {
    std::string_view name;
    double frequency;
};

/// Writes the tables of one sample.
class Listing {
public:
    Listing(const Population& sample, Document& out)
        : sample_(sample),
          out_(out),
          haplotypes_(distinct_haplotypes(sample)),
          sd_divisor_(std::sqrt(std::max(sample.sample_size - 1.0, 1.0))) {
        for (const auto& haplotype : haplotypes_) total_ += haplotype.copies;
    }

    bool has_copies() const { return total_ > 0.0; }

    void print_haplotypes() {
        const bool by_name = sample_.profile.DataType == DataType::frequency;
        out_ << "\nHaplotype database content:\n\n";
        print_titles(by_name ? "    Ext ID:" : "    Haplotype:");
        out_ << std::fixed << std::showpoint << std::right;
        int number = 0;
        for (const auto& [haplotype, copies] : haplotypes_) {
            print_frequency(++number, copies / total_);
            out_ << "    " << escaped(by_name ? haplotype->name : haplotype->definition) << '\n';
        }
    }

    /// `row` is the sample's row of the summary table, or null.
    void print_alleles(std::ostream* row) {
        const bool dna = sample_.profile.DataType == DataType::dna;
        out_ << "\nAllele Data base content:\n\n";
        if (row) *row << "\tSample \"" << sample_.name << '"';
        if (dna) out_ << "Site#\tStates\tState frequencies\n=====\t======\t=================\n";
        const int loci = num_loci();
        for (int locus = 0; locus < loci; ++locus) {
            const std::vector<AlleleShare> alleles = alleles_at(locus);
            dna ? print_site(locus, alleles) : print_locus(locus, alleles);
            if (!row) continue;
            *row << "\tLocus_" << locus + 1;
            for (const AlleleShare& allele : alleles) *row << '\t' << current(allele.frequency);
        }
    }

private:
    int num_loci() const {
        std::size_t loci = haplotypes_.front().haplodef->alleles.size();
        for (const auto& haplotype : haplotypes_) loci = std::min(loci, haplotype.haplodef->alleles.size());
        return static_cast<int>(loci);
    }

    /// In order of first appearance.
    std::vector<AlleleShare> alleles_at(int locus) const {
        constexpr int unseen = -1;
        const TLocus& names = sample_.allele_db->loci[locus];
        std::vector<int> positions(names.size(), unseen);
        std::vector<AlleleShare> alleles;
        for (const auto& [haplotype, copies] : haplotypes_) {
            const AlleleCode code = haplotype->alleles[locus];
            if (positions[code] == unseen) {
                positions[code] = static_cast<int>(alleles.size());
                alleles.push_back({names.name(code), 0.0});
            }
            alleles[positions[code]].frequency += copies;
        }
        for (AlleleShare& allele : alleles) allele.frequency /= total_;
        return alleles;
    }

    void print_titles(std::string_view last) {
        out_ << padded("No.", 5) << padded("Freq.", 10) << padded("s.d.", 10) << last << '\n';
    }

    void print_frequency(int number, double p) {
        out_ << padded(number, 5) << current(p, 10) << current(std::sqrt(p * (1.0 - p)) / sd_divisor_, 10);
    }

    void print_site(int site, const std::vector<AlleleShare>& alleles) {
        out_ << padded(site + 1, 5) << '\t' << alleles.size() << '\t';
        for (const auto& [name, frequency] : alleles)
            out_ << escaped(name) << " : " << fixed(frequency, 0, 4) << '\t';
        out_ << '\n';
    }

    /// Unlike sites, and unlike the summary row, these tables count loci from 0.
    void print_locus(int locus, const std::vector<AlleleShare>& alleles) {
        out_ << "\nAlleles for the locus " << locus << ":\n\n";
        print_titles("  Allele:");
        int number = 0;
        for (const auto& [name, frequency] : alleles) {
            print_frequency(++number, frequency);
            out_ << "   " << escaped(name) << '\n';
        }
    }

    const Population& sample_;
    Document& out_;
    std::vector<HaplotypeCount> haplotypes_;
    double sd_divisor_;
    double total_ = 0.0;
};

}  // namespace

std::vector<int> check_hapl_freqs(const Population& sample, const TriMat& distances) {
    const int entries = static_cast<int>(sample.haplotype_list.size());
    if (distances.dim() < entries) return {};

    std::vector<int> counts(entries, 0);  // each class at its first entry
    std::vector<int> class_of(entries);
    for (int i = 0; i < entries; ++i) {
        const auto earlier = distances.row(i).first(i);
        const auto twin = std::ranges::find(earlier, 0.0);
        class_of[i] = twin == earlier.end() ? i : class_of[twin - earlier.begin()];
        counts[class_of[i]] += sample.haplotype_list[i].count;
    }
    if (std::accumulate(counts.begin(), counts.end(), 0.0) != sample.sample_size) {
        global_errors.report(Severity::error, "PopGenetics::check_hapl_freqs",
                             Message::frequencies_differ_from_sample_size);
    }
    std::erase(counts, 0);
    std::ranges::sort(counts, std::greater{});
    return counts;
}

void calc_hapl_dat_hapl_freq(const Population& sample, const settings& options, Document& out) {
    std::ostream* row = summary_stream(SummaryFile::allele_freqs);
    if (row) *row << '"' << options.current_project_path << "\"\t";
    if (Listing listing(sample, out); listing.has_copies()) {
        listing.print_haplotypes();
        if (options.ComputeAllAllelesEM) listing.print_alleles(row);
    } else {
        global_errors.report(Severity::error, "PopGenetics::calc_hapl_dat_hapl_freq()",
                             Message::haplotype_frequencies_sum_to_zero);
    }
    if (row) *row << '\n';
}

}  // namespace korv
