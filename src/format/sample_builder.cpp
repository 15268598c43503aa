#include "format/sample_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "core/conversions.hpp"
#include "core/errors.hpp"
#include "core/text.hpp"
#include "samples/make_sample.hpp"

namespace korv {

namespace {

struct Alphabet {
    DataType type;
    std::string_view characters;
    Message refusal;
};

constexpr std::array alphabets{
    Alphabet{DataType::dna, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-",
             Message::invalid_dna_data},
    Alphabet{DataType::rflp, "01-", Message::invalid_rflp_data},
    Alphabet{DataType::microsat, "0123456789", Message::invalid_microsat_data},
};

}  // namespace

std::string allele_text(std::string_view alleles, char separator) {
    if (alleles.empty()) return {};
    std::string text;
    text.reserve(alleles.size() + 1);
    if (separator != no_separator) text += separator;
    text += alleles;
    if (separator == no_separator && contains(alleles, ' ')) std::erase(text, ' ');
    return text;
}

std::optional<std::string> read_data(std::string text, const ProfileSettings& profile) {
    if (profile.DataType == DataType::frequency) return "";
    const auto alphabet = std::ranges::find(alphabets, profile.DataType, &Alphabet::type);
    if (alphabet == alphabets.end()) return text;

    std::array<bool, 256> allowed{};
    for (const unsigned char c : alphabet->characters) allowed[c] = true;
    for (const unsigned char c : {profile.LocusSeparator, profile.MissingData}) allowed[c] = true;
    if (!std::ranges::all_of(text, [&](unsigned char c) { return allowed[c]; })) {
        global_errors.report(Severity::error, "HaploDef::read_data()", alphabet->refusal);
        return {};
    }
    if (text.empty()) return {};
    return text;
}

SampleBuilder::SampleBuilder(const Samples& samples, std::string name, int index, int declared_size)
    : declared_size_(declared_size), free_copies_(std::numeric_limits<int>::max() - samples.gene_copies()) {
    sample_.profile = samples.profile;
    sample_.name = std::move(name);
    sample_.sample_index = index;
}

std::optional<SampleBuilder::Count> SampleBuilder::parse_count(std::string_view text) const {
    const std::optional<double> frequency = parse_double(text);
    if (!frequency || *frequency < 0.0) return {};
    const bool relative = profile().Frequency == FrequencyKind::relative;
    const double value = relative ? std::trunc(declared_size_ * *frequency + 0.5) : *frequency;
    if ((sums_.value + value) * copies_per_count() > free_copies_) return {};
    return Count{*frequency, value};
}

void SampleBuilder::add(Count count) {
    sums_.frequency += count.frequency;
    sums_.value += count.value;
}

void SampleBuilder::add_haplotype(HaploDef& haplotype, Count count) {
    add(count);
    if (count.value == 0.0) return;
    const int copies = static_cast<int>(count.value);
    sample_.haplotype_list.push_back({&haplotype, copies});
    haplotype.count += copies;
    ++sample_.num_haplotypes;
}

TPhenotype& SampleBuilder::add_phenotype(std::string name, Count count, std::string first_gamete,
                                         std::string second_gamete) {
    add(count);
    TPhenotype& phenotype = sample_.phen_db.emplace_back();
    phenotype.name = std::move(name);
    phenotype.count = count.value;
    phenotype.gametes[0].text = std::move(first_gamete);
    phenotype.gametes[1].text = std::move(second_gamete);
    sample_.num_haplotypes += 2;
    return phenotype;
}

Population SampleBuilder::finish(std::string_view reporter) {
    constexpr double tolerance = 0.001;
    const std::string reader(reporter);
    if (profile().Frequency == FrequencyKind::relative) {
        if (std::abs(1.0 - sums_.frequency) > tolerance) {
            global_errors.report(Severity::warning,
                                 reader + " sum of Relative frequencies=" + std::to_string(sums_.frequency),
                                 Message::sum_is_not_one);
        }
    } else if (sums_.value != declared_size_) {
        const std::string sizes = " (SampleSize=" + std::to_string(declared_size_) +
                                  "; Sum. Freq.=" + std::to_string(static_cast<int>(sums_.value)) + ")";
        global_errors.report(Severity::warning, reader + sizes,
                             profile().GenotypicData ? Message::adjusting_size_to_genotypes
                                                     : Message::adjusting_size_to_haplotypes);
    }
    sample_.sample_size = sums_.value * copies_per_count();
    sample_.num_defined_haplotypes = sample_.num_haplotypes;
    return std::move(sample_);
}

void add_sample(Samples& samples, Population sample, std::string_view reporter) {
    constexpr int most_renamings = 100;
    for (int k = 0; k < most_renamings && samples.find(sample.name); ++k) {
        sample.name += std::to_string(k);
        global_errors.report(Severity::warning, reporter, Message::duplicate_sample_name);
    }
    samples.add(make_sample(std::move(sample)));
}

}  // namespace korv
