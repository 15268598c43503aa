#include "stats/comparison.hpp"

#include <algorithm>
#include <string>

#include "core/errors.hpp"
#include "stats/allele_tally.hpp"

namespace korv {
namespace {

struct LocusContent {
    int alleles = 0;
    double missing_copies = 0.0;
};

LocusContent content_of(const AlleleTally& tally, int locus, const ProfileSettings& profile) {
    LocusContent content;
    tally.for_each_allele(locus, [&](AlleleCode, const std::string& name, double copies) {
        if (is_missing(name, profile)) {
            content.missing_copies = copies;
        } else {
            ++content.alleles;
        }
    });
    return content;
}

}  // namespace

void compare_phenotypes(PopGenetics& sample) {
    AlleleTally tally(sample);
    for (const TPhenotype& phenotype : sample.phen_db) tally.add(phenotype, phenotype.count);
    sample.polymorphic_locus.clear();
    for (int locus = 0; locus < tally.num_loci(); ++locus) {
        sample.polymorphic_locus.push_back(content_of(tally, locus, sample.profile).alleles > 1);
    }
    sample.num_polymorphic_loci = static_cast<int>(std::ranges::count(sample.polymorphic_locus, 1));
}

bool compare_haplotypes(PopGenetics& sample) {
    if (sample.haplotype_list.empty()) {
        return refuse("PopGenetics::compare_haplotypes()", Message::empty_haplotype_list);
    }
    AlleleTally tally(sample);
    tally.add(sample.haplotype_list);

    sample.locus_missing.clear();
    sample.locus_usable.clear();
    sample.polymorphic_locus.clear();
    sample.num_usable_loci = 0;
    sample.num_polymorphic_loci = 0;
    for (int locus = 0; locus < tally.num_loci(); ++locus) {
        const auto [alleles, missing_copies] = content_of(tally, locus, sample.profile);
        const double missing =
            sample.sample_size == 0.0 ? missing_copies : missing_copies / sample.sample_size;
        const bool usable = missing <= sample.allowed_missing;
        sample.locus_missing.push_back(missing);
        sample.locus_usable.push_back(usable);
        sample.polymorphic_locus.push_back(alleles > 1);
        sample.num_usable_loci += usable;
        sample.num_polymorphic_loci += usable && alleles > 1;
    }
    return true;
}

}  // namespace korv
