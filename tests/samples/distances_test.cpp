#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "sample_fixture.hpp"
#include "samples/popul_sequence.hpp"
#include "samples/project_distances.hpp"

namespace korv {
namespace {

const std::vector<Entry> two_sequences = {{"ACGTACGTACGTAAAACCGT"}, {"GCGTATGTACCTAAAGCCGT"}};

/// Related rows of symbols: each is an earlier one with a few changes.
std::vector<std::vector<std::string>> related_rows(const std::vector<std::string>& symbols, int loci,
                                                   int seed) {
    std::mt19937 random(seed);
    std::vector<std::vector<std::string>> rows(1);
    for (int locus = 0; locus < loci; ++locus) rows[0].push_back(symbols[random() % 4]);
    while (rows.size() < 70) {
        auto row = rows[random() % rows.size()];
        for (int change = 0; change < 4; ++change) row[random() % loci] = symbols[random() % symbols.size()];
        rows.push_back(row);
    }
    return rows;
}

TEST(Distances, MatchThePublishedFormulas) {
    constexpr double plain[] = {4, 4.6523, 4.8346, 0.2, 4.9916, 4.8367, 4.9332};
    constexpr double sd[] = {1.7889, 2.4393, 2.6630, 0.0894, 2.8354, 2.6656, 2.8245};
    constexpr double gamma[] = {4, 6.4463, 7.4207, 0.2, 8.1945, 7.4325, 8.1212};
    OneSample data(DataType::dna, two_sequences);
    for (int code = 0; code < 7; ++code) {
        const HaplotypeDistances matrix = data.distances(code);
        EXPECT_NEAR(matrix.distances(1, 0), plain[code], 1e-4) << code;
        EXPECT_NEAR((*matrix.sd)(1, 0), sd[code], 1e-4) << code;
        EXPECT_NEAR(data.distances(code, 0.5).distances(1, 0), gamma[code], 1e-4) << code;
    }
    EXPECT_EQ(data.distances(9).distances(1, 0), 4);

    // Mol. Biol. Evol. 7:82 (1990): Var = p (1 - p) (1 - 4p/3)^(-2 (1 + 1/a)) / m for the distance per site.
    EXPECT_NEAR((*data.distances(1, 0.5).sd)(1, 0), 20 * std::sqrt(0.16 / 20) * std::pow(1 - 0.8 / 3, -3),
                1e-9);
}

TEST(Distances, EqualASiteBySiteSumOnRandomData) {
    settings options;
    options.TransitionWeight = 0.5;
    options.TranversionWeight = 3;
    options.DeletionWeight = 7;
    options.AllowedLevelOfMissingData = 0.04;
    using Text = const std::string&;
    const auto dna = [](Text a, Text b) {
        if (a == "N" || b == "N") return 0.0;
        if (a == "-" || b == "-") return 7.0;
        return a + b == "AG" || a + b == "GA" || a + b == "CT" || a + b == "TC" ? 0.5 : 3.0;
    };
    const auto one = [](Text, Text) { return 1.0; };
    const auto squared = [](Text a, Text b) { return std::pow(std::stod(a) - std::stod(b), 2); };
    const std::vector<std::string> sizes = {"10", "12", "13", "20", "101", "?"};
    const struct {
        DataType type;
        int code;
        std::vector<std::string> symbols;
        double (*difference)(Text, Text);
    } cases[] = {{DataType::dna, 0, {"A", "C", "G", "T", "-", "?", "N", "X", "Z"}, dna},
                 {DataType::rflp, 0, {"0", "1", "0", "1", "-", "?"}, one},
                 {DataType::standard, 1, sizes, one},
                 {DataType::microsat, 0, sizes, one},
                 {DataType::microsat, 1, sizes, squared}};

    for (const auto& [type, code, symbols, difference] : cases) {
        constexpr int loci = 75;
        const auto rows = related_rows(symbols, loci, code + 1);
        std::vector<Entry> entries;
        std::vector<int> counts;
        for (const auto& row : rows) {
            counts.push_back(entries.size() % 4);
            entries.push_back({"", counts.back()});
            for (Text symbol : row) entries.back().text += (type < DataType::microsat ? "" : " ") + symbol;
        }
        OneSample data(type, entries, options);
        ASSERT_TRUE(data.checked && data.compared);
        ASSERT_LT(data.sample->num_usable_loci, loci);

        const TriMat distances = data.distances(code).distances;
        for (int i = 0; i < distances.dim(); ++i) {
            for (int j = 0; j <= i; ++j) {
                double expected = 0.0;
                for (int locus = 0; locus < loci; ++locus) {
                    Text a = rows[i][locus];
                    Text b = rows[j][locus];
                    if (data.sample->locus_usable[locus] && a != b && a != "?" && b != "?")
                        expected += difference(a, b);
                }
                ASSERT_EQ(distances(i, j), expected) << i << ' ' << j;
            }
        }
        EXPECT_EQ(data.sample->compute_sum_of_differences(),
                  sum_over_gene_copies(data.distances(0).distances, counts));
    }
}

TEST(Distances, CorrectOnlySitesWithTwoBases) {
    settings options;
    options.AllowedLevelOfMissingData = 1.0;
    options.DeletionWeight = 2.0;
    OneSample data(DataType::dna, {{"AAAAAAAAAAAA-X?N"}, {"GAAAAAAAAAAAAAAA"}}, options);
    EXPECT_NEAR(data.distances(1).distances(1, 0), 12 * -0.75 * std::log(1 - 4.0 / 36) + 2 + 1, 1e-12);
    EXPECT_DOUBLE_EQ(data.distances(3).distances(1, 0), 4.0 / 14);

    OneSample sites(DataType::rflp, {{"0101?"}, {"01-01"}}, options);
    EXPECT_DOUBLE_EQ((*sites.distances(0).sd)(1, 0), 1.0);
    EXPECT_DOUBLE_EQ(sites.distances(1).distances(1, 0), 0.5);
}

TEST(Distances, AFailedCorrectionLeavesTheWholeMatrixUncorrected) {
    const std::vector<Entry> saturated = {{"ACGT"}, {"ACGC"}, {"CATT"}};
    const std::vector<Entry> without_c = {{"AAAAAAAT"}, {"AAAAAAAG"}};
    const struct {
        std::vector<Entry> entries;
        int code;
        Message warning;
    } cases[] = {{{{"ACGT"}, {"ACGC"}, {"CAGC"}}, 1, Message::too_divergent_for_jukes_cantor},
                 {saturated, 2, Message::too_divergent_for_kimura},
                 {saturated, 4, Message::too_divergent_for_tajima_nei},
                 {without_c, 4, Message::nucleotide_missing_for_tajima_nei},
                 {{{"AAAAAAAT"}, {"AAAAAAAA"}}, 5, Message::too_unbalanced_for_tamura},
                 {without_c, 6, Message::too_unbalanced_for_tamura_nei}};
    for (const auto& [entries, code, warning] : cases) {
        OneSample data(DataType::dna, entries);
        const HaplotypeDistances matrix = data.distances(code);
        EXPECT_FALSE(matrix.model.corrected());
        EXPECT_EQ(matrix.distances(1, 0), 1.0);
        EXPECT_TRUE(data.logged(warning)) << code;
        EXPECT_EQ(data.results.str(), "Uncorrected pairwise differences are used instead\n");
    }
    OneSample identical(DataType::dna, {{"AAAA"}, {"AAAA"}});
    EXPECT_TRUE(identical.distances(6).model.corrected());
}

TEST(SiteComparison, CountsByHandInAnyOrder) {
    // Sites: A/G; A/C/T; all four; A/X; a gap; ambiguity only; gaps only; too many missing; N against A; A/T.
    std::vector<Entry> entries = {
        {"AAAAAN-AAA", 10}, {"GCGX-R-?NT", 2}, {"ATCAAN-GAA", 10}, {"AATAAN-AA?", 1}};
    for (int turn = 0; turn < 4; ++turn) {
        std::ranges::rotate(entries, entries.begin() + 1);
        OneSample data(DataType::dna, entries);
        const auto& sample = dynamic_cast<PopulDNA&>(*data.sample);
        const SiteCounts& counts = sample.site_counts;
        EXPECT_EQ(sample.locus_usable, (std::vector<char>{1, 1, 1, 1, 1, 0, 0, 0, 1, 1}));
        EXPECT_EQ(sample.polymorphic_locus, (std::vector<char>{1, 1, 1, 1, 1, 0, 0, 1, 0, 1}));
        EXPECT_EQ(global_site_flags(data.project.samples), (std::vector<char>{1, 1, 1, 1, 0, 0, 0, 0, 0, 1}));
        EXPECT_EQ((std::vector{counts.num_transitions, counts.num_transversions, counts.num_substitutions,
                               counts.num_indels, counts.num_ts_sites, counts.num_tv_sites,
                               counts.num_subst_sites, sample.num_polymorphic_loci}),
                  (std::vector{4, 3, 8, 1, 3, 3, 5, 6}));
        EXPECT_EQ(counts.bases, (BaseCounts{125, 4, 12, 13}));
    }

    settings options;
    options.TransitionWeight = -1;
    options.DeletionWeight = 0;
    OneSample data(DataType::dna, entries, options);
    const auto& sample = dynamic_cast<PopulDNA&>(*data.sample);
    EXPECT_EQ(sample.site_counts.num_substitutions, 4);
    EXPECT_EQ(sample.site_counts.num_subst_sites, 5);
    EXPECT_EQ(sample.num_polymorphic_loci, 5);
    EXPECT_EQ(global_site_flags(data.project.samples)[0], 0);
}

TEST(CheckData, ReportsFaultsAndGoesOnWherePossible) {
    const struct {
        DataType type;
        std::vector<Entry> entries;
        Message message;
        bool compared;
    } cases[] = {{DataType::dna, {{"AC"}, {"A7"}}, Message::invalid_dna_data, true},
                 {DataType::rflp, {{"01"}, {"0A"}}, Message::invalid_rflp_data, true},
                 {DataType::dna, {{"AC"}, {"A"}}, Message::dna_lengths_differ, false},
                 {DataType::rflp, {{"0"}, {"01"}}, Message::rflp_lengths_differ, false},
                 {DataType::microsat, {{" 12"}, {" 12.1"}}, Message::microsat_allele_not_integer, true}};
    for (const auto& [type, entries, message, compared] : cases) {
        OneSample data(type, entries);
        EXPECT_FALSE(data.checked);
        EXPECT_TRUE(data.logged(message));
        EXPECT_EQ(std::ranges::count(data.log.str(), '\n'), 1) << data.log.str();
        EXPECT_EQ(data.compared, compared);
        EXPECT_EQ(data.results.str(), compared ? "" : "\nInvalid data, the sample is skipped\n");
    }

    OneSample data(DataType::microsat, {{" 12 ?", 4}, {" null 3", 5}});
    EXPECT_TRUE(data.checked);
    data.sample->sample_size = 10;
    data.sample->num_haplotypes = 3;
    EXPECT_FALSE(data.sample->check_data());
    EXPECT_EQ(data.sample->sample_size, 9);
    EXPECT_TRUE(data.logged(Message::frequencies_do_not_add_up) &&
                data.logged(Message::haplotype_count_changed));
}

TEST(ProjectDistances, FollowTheAmovaSettings) {
    settings options;
    options.AllowedLevelOfMissingData = 1.0;
    options.DistanceMethodAMOVA = 1;
    OneSample sizes(DataType::microsat, {{" 10 5"}, {" 13 7"}, {" 10 ?", 0}}, options);
    DistMat matrix = calc_dist_matrix(sizes.project, sizes.results).value();
    EXPECT_EQ(matrix.HaplLabels, (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(matrix.MatrixSize, 3);
    EXPECT_EQ(matrix(1, 0), 13);
    EXPECT_EQ(calc_dist_matrix(sizes.project, 1, std::vector{1, 2})(1, 0), 4);

    sizes.project.calc_settings.ComputeConventionalFST = true;
    matrix = calc_dist_matrix(sizes.project, sizes.results).value();
    EXPECT_EQ((std::vector{matrix(1, 0), matrix(2, 0), matrix(2, 1)}), (std::vector{1.0, 0.0, 1.0}));
    EXPECT_EQ(calc_dist_matrix(sizes.project, 1, std::vector{1, 2})(1, 0), 1);

    // A single site is not corrected, which would always fail.
    options.TranversionWeight = 2;
    OneSample dna(DataType::dna, {{"A"}, {"G"}, {"C"}, {"N"}}, options);
    const TriMat site = calc_dist_matrix(dna.project, 0, std::vector{1, 2, 3, 4});
    EXPECT_EQ((std::vector{site(1, 0), site(2, 0), site(3, 0)}), (std::vector{1.0, 2.0, 0.0}));
    EXPECT_EQ(calc_allele_difference_matrix(dna.project, dna.results).value()(3, 0), 1);

    OneSample empty(DataType::standard, {});
    EXPECT_FALSE(calc_dist_matrix(empty.project, empty.results));
    EXPECT_TRUE(empty.logged(Message::cannot_compute_distance_matrix));
}

}  // namespace
}  // namespace korv
