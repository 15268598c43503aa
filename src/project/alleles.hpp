#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korv {

/// An allele's position within its locus. Alleles are numbered in order of first appearance.
using AlleleCode = int;

/// The code of an allele that its locus does not hold; it equals no stored code.
constexpr AlleleCode no_allele = -1;

/// The code of the recessive allele ("null") at every locus of a project, whether or not the data show it.
constexpr AlleleCode recessive_allele = 0;

/// The letters of DNA data that stand for more than one base.
constexpr std::string_view ambiguity_codes = "NRYMKSWHBVD";

/// The distinct alleles of one locus.
class TLocus {
public:
    int size() const { return static_cast<int>(names_.size()); }
    const std::string& name(AlleleCode code) const { return names_[code]; }
    const std::vector<std::string>& names() const { return names_; }

    /// The allele's code, or `no_allele`. Names are compared exactly.
    AlleleCode find_allele(std::string_view name) const;

    /// The code of the missing-data symbol, or `no_allele` when nothing is missing here.
    AlleleCode missing_allele(char missing_data) const { return find_allele({&missing_data, 1}); }

    /// Finds or appends the allele.
    AlleleCode add_allele(std::string_view name);

    /// Whether two alleles occur besides the recessive placeholder and the missing-data symbol.
    bool is_polymorphic(char missing_data) const;

private:
    std::vector<std::string> names_;
    // Nearly every locus has a few short alleles, which are found fastest by scanning their packed names.
    // Long names, and the alleles beyond the first few, go into the hash table.
    std::vector<std::uint64_t> packed_names_;
    std::unordered_map<std::string, AlleleCode> other_names_;
};

/// The alleles of all loci of a project. Haplotypes and gametes hold codes into it.
struct TAlleleDB {
    std::vector<TLocus> loci;

    int num_loci() const { return static_cast<int>(loci.size()); }
    const std::string& name(int locus, AlleleCode code) const { return loci[locus].name(code); }

    /// For each locus, the code of the missing-data symbol or `no_allele`.
    std::vector<AlleleCode> missing_alleles(char missing_data) const;

    /// Splits a data text into one allele for each locus, enters the alleles and returns their codes.
    std::vector<AlleleCode> add_alleles(std::string_view text, char separator);
};

/// Calls `visit` with each allele of a data text: every character, or every non-empty field.
template <class Visit>
void for_each_allele(std::string_view text, char separator, Visit visit) {
    const char* const end = text.data() + text.size();
    for (const char* next = text.data(); next != end;) {
        const char* const start = next++;
        if (separator != '\0') {
            if (*start == separator) continue;
            while (next != end && *next != separator) ++next;
        }
        visit(std::string_view(start, next));
    }
}

/// The number of alleles in a data text.
int count_loci(std::string_view text, char separator);

}  // namespace korv
