#include "summary/summary.hpp"

#include "summary/allele_export.hpp"
#include "summary/sections.hpp"

namespace korv {
namespace {

void print_chapter_head(bool group_level, Document& out) {
    out.add_tree_folder(2, group_level ? "Within-groups summary" : "Within-samples summary");
    out << "\n\n"
        << rule('=', 80) << "\n== Summary of computations done within "
        << (group_level ? "groups" : "populations") << '\n'
        << rule('=', 80) << '\n';
}

}  // namespace

void print_summary(const Samples& samples, const settings& options, Document& out) {
    if (samples.empty() || !options.has_within_sample_task()) return;

    const SummaryLevel level(samples);
    const ProfileSettings& profile = samples.profile;
    const bool microsat = options.data_type == DataType::microsat;
    const bool recessive = options.RecessiveAllelesEM;
    print_chapter_head(samples.group_level, out);

    if (options.has(Task::standard_diversity) && !recessive) {
        if (options.ComputeAllAlleleFreqs) export_allele_freqs(level, options);
        print_standard_tables(level, options, out);
    }
    if (options.has(Task::molecular_diversity) && !recessive && !microsat &&
        options.data_type != DataType::standard) {
        print_molecular_table(level, options, out);
    }
    if (profile.unphased_genotypes()) return;
    if (options.has_neutrality_test() && !microsat && !(profile.GenotypicData && recessive))
        print_neutrality_table(level, options, out);
    if (options.has(Task::mismatch) && profile.sequence_data()) print_mismatch_table(level, options, out);
}

}  // namespace korv
