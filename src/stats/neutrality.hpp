#pragma once

// The neutrality tests under the infinite-allele model. Each stores its result in the sample, and writes it
// (or its refusal) to the document and to its batch summary table. `counts` are the sizes of the allele
// classes, from `haplotype_counts` or `check_hapl_freqs`.

#include <span>
#include <string_view>

#include "report/document.hpp"
#include "settings/settings.hpp"
#include "stats/pop_genetics.hpp"

namespace korv {

/// The tests of Ewens-Watterson and Slatkin. `checked` tells that `counts` come from `check_hapl_freqs`.
void neutrality_tests(PopGenetics& sample, std::span<const int> counts, bool checked, const settings& options,
                      Document& out);

/// Chakraborty's test (Am. J. Hum. Genet. 47:87, 1990) on the haplotype entries as they stand: are there more
/// alleles than theta(Hom) predicts?
void chakraborty_test(PopGenetics& sample, const settings& options, Document& out);

/// The same on the classes of `check_hapl_freqs`, whose theta(Hom) replaces the sample's.
void chakraborty_test_hapl(PopGenetics& sample, std::span<const int> counts, const settings& options,
                           Document& out);

/// Tells the log and the document that a test, "Chakraborty" for example, needs more than one haplotype.
void warn_of_single_haplotype(std::string_view test, Document& out);

}  // namespace korv
