#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "project/population.hpp"
#include "project/samples.hpp"

// What both grammars of the project file do with the data that they have read.

namespace korv {

/// The data text of a line's blank-separated alleles: joined when there is no separator, else each after one.
std::string allele_text(std::string_view alleles, char separator);

/// The definition that a haplotype's data text gives; nothing when it does not suit the data type.
std::optional<std::string> read_data(std::string text, const ProfileSettings& profile);

/// Fills one sample entry by entry, and checks the counts against its declared size.
class SampleBuilder {
public:
    /// The sample is to join `samples`, whose profile it takes.
    SampleBuilder(const Samples& samples, std::string name, int index, int declared_size);

    const ProfileSettings& profile() const { return sample_.profile; }
    const std::string& name() const { return sample_.name; }

    /// A frequency as written, and the gene copies or individuals that it stands for.
    struct Count {
        double frequency;
        double value;
    };

    /// Nothing when the text is not a number, is negative, or makes the project too large to count.
    std::optional<Count> parse_count(std::string_view text) const;

    void add_haplotype(HaploDef& haplotype, Count count);
    TPhenotype& add_phenotype(std::string name, Count count, std::string first_gamete,
                              std::string second_gamete);

    /// Warns under `reporter` when the counts do not add up, and hands over the sample with the size they
    /// give.
    Population finish(std::string_view reporter);

private:
    double copies_per_count() const { return profile().GenotypicData ? 2.0 : 1.0; }
    void add(Count count);

    Population sample_;
    int declared_size_;
    double free_copies_;
    Count sums_{};
};

/// Appends the sample as an object of its data type's class, renaming it when its name is taken.
void add_sample(Samples& samples, Population sample, std::string_view reporter);

}  // namespace korv
