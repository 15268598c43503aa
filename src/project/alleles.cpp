#include "project/alleles.hpp"

#include <algorithm>

namespace korv {

namespace {

constexpr std::size_t longest_packed_name = 7;
constexpr std::size_t most_packed_names = 32;
constexpr std::uint64_t not_packed = ~std::uint64_t{0};

/// The length and the bytes of a short name in one word.
std::uint64_t pack(std::string_view name) {
    if (name.size() > longest_packed_name) return not_packed;
    std::uint64_t word = name.size();
    for (const unsigned char byte : name) word = word << 8 | byte;
    return word;
}

}  // namespace

AlleleCode TLocus::find_allele(std::string_view name) const {
    if (const std::uint64_t word = pack(name); word != not_packed) {
        // No early exit: which allele comes next is as good as random, and a wrong guess costs more than the
        // scan.
        AlleleCode found = no_allele;
        for (std::size_t code = 0; code < packed_names_.size(); ++code) {
            found = packed_names_[code] == word ? static_cast<AlleleCode>(code) : found;
        }
        if (found != no_allele) return found;
    }
    if (other_names_.empty()) return no_allele;
    const auto entry = other_names_.find(std::string(name));
    return entry == other_names_.end() ? no_allele : entry->second;
}

AlleleCode TLocus::add_allele(std::string_view name) {
    if (const AlleleCode known = find_allele(name); known != no_allele) return known;
    const AlleleCode code = size();
    const bool has_room = packed_names_.size() < most_packed_names;
    if (has_room) packed_names_.push_back(pack(name));
    if (!has_room || packed_names_.back() == not_packed) other_names_.emplace(name, code);
    names_.emplace_back(name);
    return code;
}

bool TLocus::is_polymorphic(char missing_data) const {
    constexpr int placeholder = 1;
    const int missing = missing_allele(missing_data) != no_allele;
    return size() - placeholder - missing >= 2;
}

std::vector<AlleleCode> TAlleleDB::missing_alleles(char missing_data) const {
    std::vector<AlleleCode> codes(loci.size());
    std::ranges::transform(loci, codes.begin(),
                           [=](const TLocus& locus) { return locus.missing_allele(missing_data); });
    return codes;
}

std::vector<AlleleCode> TAlleleDB::add_alleles(std::string_view text, char separator) {
    std::vector<AlleleCode> codes(count_loci(text, separator));
    if (loci.size() < codes.size()) loci.resize(codes.size());
    std::size_t locus = 0;
    for_each_allele(text, separator, [&](std::string_view name) {
        const AlleleCode known = loci[locus].find_allele(name);
        codes[locus] = known != no_allele ? known : loci[locus].add_allele(name);
        ++locus;
    });
    return codes;
}

int count_loci(std::string_view text, char separator) {
    if (separator == '\0' || text.empty()) return static_cast<int>(text.size());
    int starts = text.front() != separator;
    for (std::size_t i = 1; i < text.size(); ++i)
        starts += (text[i - 1] == separator) & (text[i] != separator);
    return starts;
}

}  // namespace korv
