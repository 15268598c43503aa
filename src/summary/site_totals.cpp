#include "summary/site_totals.hpp"

#include <algorithm>
#include <ranges>
#include <string>

namespace korv {
namespace {

bool is_usable_site(const PopGenetics& sample, std::size_t site) {
    return site < sample.locus_usable.size() && sample.locus_usable[site];
}

bool is_polymorphic_site(const PopGenetics& sample, std::size_t site) {
    return site < sample.polymorphic_locus.size() && sample.polymorphic_locus[site];
}

bool has_two_letters(const TLocus& site, const Alphabet& states) {
    const auto is_known = [&states](const std::string& name) {
        return name.size() != 1 || is_letter(states[static_cast<unsigned char>(name[0])]);
    };
    return std::ranges::count_if(site.names() | std::views::drop(recessive_allele + 1), is_known) >= 2;
}

}  // namespace

std::optional<int> count_subst_sites(const SummaryLevel& level) {
    const std::size_t sites = global_site_flags(level.samples).size();
    if (sites == 0) return std::nullopt;
    const Alphabet states = dna_alphabet(level.samples.profile.MissingData);
    const std::size_t known_sites = std::min(sites, level.columns.front()->allele_db->loci.size());
    int count = 0;
    for (std::size_t site = 0; site < known_sites; ++site) {
        const auto varies = [site](const PopGenetics* sample) {
            return is_polymorphic_site(*sample, site) && is_usable_site(*sample, site);
        };
        count += std::ranges::any_of(level.columns, varies) && has_two_letters(level.locus(site), states);
    }
    return count;
}

std::vector<int> count_private_subst_sites(const SummaryLevel& level) {
    std::vector<int> counts(level.columns.size(), 0);
    if (as_sequences(*level.columns.front()).weights.transition == 0.0) return counts;

    const std::vector<char> flags = global_site_flags(level.samples);
    std::vector<int> polymorphic_samples(flags.size(), 0);
    std::vector<std::size_t> last_sample(flags.size(), 0);
    for (std::size_t column = 0; column < counts.size(); ++column) {
        const std::vector<SiteContent>& contents = as_sequences(*level.columns[column]).site_contents;
        for (std::size_t site = 0; site < contents.size(); ++site) {
            if (!flags[site] || (contents[site].transitions() == 0 && !contents[site].has_transversion()))
                continue;
            ++polymorphic_samples[site];
            last_sample[site] = column;
        }
    }
    for (std::size_t site = 0; site < flags.size(); ++site)
        counts[last_sample[site]] += polymorphic_samples[site] == 1;
    return counts;
}

}  // namespace korv
