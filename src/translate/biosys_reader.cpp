#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "translate/biosys_descriptor.hpp"
#include "translate/foreign_text.hpp"
#include "translate/formats.hpp"

namespace korv {
namespace {

/// The value of a key in a line such as "NOTU=2, NLOC=3".
std::optional<int> key_value(std::string_view line, std::string_view key) {
    while (contains(line, '=')) {
        const std::string_view rest = after(line, '=');
        if (before(columns(line, line.find_first_not_of(" \t")), '=') == key)
            return string_to_int(before(rest, ',').substr(0, 10));
        line = contains(rest, ',') ? after(rest, ',') : "";
    }
    return {};
}

/// Takes the next fixed-width field off a line; what lies beyond the line's end is empty.
std::string_view pop_columns(std::string_view& line, std::size_t width) {
    const std::string_view field = line.substr(0, width);
    line.remove_prefix(field.size());
    return field;
}

/// The whole part of frequency times size. Done on the digits, since 0.29 * 100 is below 29 in binary.
/// A field without a point has an implied one after its first column.
std::int64_t share_of(std::string_view frequency, int size) {
    const bool has_point = contains(frequency, '.');
    const std::string_view whole = has_point ? before(frequency, '.') : columns(frequency, 0, 1);
    const std::string_view decimals = has_point ? after(frequency, '.') : columns(frequency, 1);
    std::int64_t carry = 0;
    for (auto c = decimals.rbegin(); c != decimals.rend(); ++c) {
        const std::int64_t digit = is_digit(*c) ? *c - '0' : 0;
        carry = (digit * size + carry) / 10;
    }
    return std::int64_t{string_to_int(whole)} * size + carry;
}

using Genotype = std::array<std::string_view, 2>;

/// The samples, from the line after the descriptor on.
class SampleReader {
public:
    SampleReader(const Import& job, std::string_view text, const BiosysDescriptor& descriptor)
        : job_(job), out_(job.out), text_(text), descriptor_(descriptor) {}

    bool read_sample(BiosysKind kind, int num_loci) {
        std::optional<std::string_view> name = next_line();
        if (kind != BiosysKind::individuals && name && trim(*name) == "NEXT") name = next_line();
        if (!name) return ends_early();
        out_ << "\t\t SampleName=\"" << quotable(*name) << "\"\n";
        return kind == BiosysKind::individuals ? read_individuals() : read_genotype_table(kind, num_loci);
    }

private:
    /// Nothing at the end of the data.
    std::optional<std::string_view> next_line() {
        if (text_.empty()) return {};
        const std::string_view line = pop_line(text_);
        if (trim(line) != "END;") return line;
        text_ = {};
        return {};
    }

    bool ends_early() const { return job_.fail("The data end before the last sample is complete"); }

    bool read_individuals() {
        out_ << "\t\t SampleSize= 100  #Wrong on purpose,  but it does not matter here \n\t\t SampleData={\n";
        bool complete = true;
        for (auto line = next_line(); line && trim(*line) != "NEXT"; line = next_line()) {
            if (!is_blank_line(*line)) complete = read_individual(*line);
        }
        out_ << "}\n";
        return complete || ends_early();
    }

    bool read_individual(std::string_view first_line) {
        const std::string name = identifier(pop_columns(first_line, descriptor_.name_width));
        pop_columns(first_line, descriptor_.leading_blanks);
        std::string first, second;
        for (std::size_t j = 0; j < descriptor_.lines.size(); ++j) {
            const BiosysDescriptor::Line& layout = descriptor_.lines[j];
            std::optional<std::string_view> line = j == 0 ? first_line : next_line();
            if (!line) return false;
            for (int locus = 0; locus < layout.groups; ++locus) {
                const Genotype genotype = pop_genotype(*line, layout);
                first.append(single_item(genotype[0], "?")).push_back(' ');
                second.append(single_item(genotype[1], "?")).push_back(' ');
            }
        }
        if (descriptor_.lines[0].second_width == 0) {
            out_ << haplotype_names_.claim(name) << " 1 " << first << '\n';
        } else {
            out_ << name << " 1 " << first << "\n\t\t " << second << '\n';
        }
        return true;
    }

    static Genotype pop_genotype(std::string_view& line, const BiosysDescriptor::Line& layout) {
        pop_columns(line, layout.skip);
        return {pop_columns(line, layout.first_width), pop_columns(line, layout.second_width)};
    }

    /// The file holds no individuals: they are made by pairing the genotypes of the loci in file order.
    bool read_genotype_table(BiosysKind kind, int num_loci) {
        std::optional<int> size;
        if (kind == BiosysKind::frequencies) size = string_to_int(columns(next_line().value_or(""), 8));
        std::vector<std::vector<Genotype>> loci;
        std::size_t individuals = 0;
        for (int locus = 0; locus < num_loci; ++locus) {
            if (!read_locus(loci.emplace_back(), size)) return false;
            individuals = std::max(individuals, loci.back().size());
        }
        out_ << "\t\t SampleSize=" << size.value_or(individuals) << "\n\t\t SampleData={\n";
        for (std::size_t i = 0; i < individuals; ++i) {
            out_ << "ind" << i + 1 << "   1  ";
            write_gamete(loci, i, 0);
            out_ << blanks(12);
            write_gamete(loci, i, 1);
        }
        out_ << "}\n\n";
        return true;
    }

    /// One genotype for each individual. With a sample size, the file holds frequencies in place of counts.
    bool read_locus(std::vector<Genotype>& genotypes, std::optional<int> size) {
        constexpr std::int64_t most_individuals = 10'000'000;  // more can only come of misread columns
        for (std::size_t j = 0; j < descriptor_.lines.size(); ++j) {
            const BiosysDescriptor::Line& layout = descriptor_.lines[j];
            std::optional<std::string_view> line = next_line();
            if (!line) return ends_early();
            if (j == 0) pop_columns(*line, descriptor_.leading_blanks);
            while (!line->empty()) {
                const Genotype genotype = pop_genotype(*line, layout);
                pop_columns(*line, 1);
                const std::string_view field = pop_columns(*line, layout.count_width);
                const std::int64_t count = size ? share_of(field, *size) : string_to_int(field);
                if (count < 0 || count > most_individuals - std::ssize(genotypes))
                    return job_.fail("Impossible number of individuals (" + std::to_string(count) + ")");
                genotypes.insert(genotypes.end(), count, genotype);
            }
        }
        return true;
    }

    void write_gamete(const std::vector<std::vector<Genotype>>& loci, std::size_t individual, int gamete) {
        for (const std::vector<Genotype>& locus : loci)
            out_ << ' ' << single_item(individual < locus.size() ? locus[individual][gamete] : "", "?");
        out_ << '\n';
    }

    const Import& job_;
    std::ostream& out_;
    std::string_view text_;
    const BiosysDescriptor& descriptor_;
    UniqueNames haplotype_names_;
};

/// Takes the lines up to and including "STEP DATA" off the text, and returns them as comments.
std::string pop_free_lines(std::string_view& text) {
    std::string comments;
    while (!text.empty()) {
        const std::string_view line = pop_line(text);
        comments.append("#").append(line).push_back('\n');
        if (contains(to_upper(line), "STEP DATA")) return comments;
    }
    return comments + "#\n";
}

}  // namespace

bool read_biosys(const Import& job) {
    std::string_view text = job.text;
    std::string_view title;
    while (title.empty() && !text.empty()) title = pop_line(text);
    job.out << "[Profile]\n\t Title= \" " << quotable(title) << " \"\n";
    const std::string_view header = pop_line(text);
    const std::optional<int> num_samples = key_value(header, "NOTU");
    const std::optional<int> num_loci = key_value(header, "NLOC");
    if (!num_samples || !num_loci) return job.fail("The line after the title does not give NOTU and NLOC");

    const std::string comments = pop_free_lines(text);
    const std::string_view type_line = pop_line(text);
    const int data_type = type_line.starts_with("DATYP=") ? *key_value(type_line, "DATYP") : 0;
    const bool known_kind = data_type >= 1 && data_type <= 3;
    const auto kind = static_cast<BiosysKind>(data_type);
    std::optional<BiosysDescriptor> descriptor;
    if (known_kind) descriptor = parse_descriptor(pop_line(text), kind);
    const bool haploid =
        descriptor && kind == BiosysKind::individuals && descriptor->lines[0].second_width == 0;

    job.out << "\t NbSamples=" << *num_samples << "\n\t GenotypicData=" << !haploid
            << "\n\t GameticPhase=0\n\t DataType=STANDARD\n\t MissingData=\"?\"\n"
            << "\t LocusSeparator=WHITESPACE\n\n#The locus listing of Mega has been commented out\n"
            << comments << "#\n#\n";
    if (!known_kind) return job.fail("No \"STEP DATA\" line followed by DATYP=1, 2 or 3");
    // More loci than the file has characters would be endless missing data.
    if (!descriptor ||
        (kind == BiosysKind::individuals && descriptor->total_groups() > std::ssize(job.text))) {
        job.out << " ***** ERROR *****\n";
        return job.fail("The format descriptor cannot be read");
    }
    write_descriptor_comments(job.out, *descriptor, kind, *num_loci);
    job.out << "\n\n[Data]\n\t [[Samples]]\n";
    SampleReader reader(job, text, *descriptor);
    for (int sample = 0; sample < *num_samples; ++sample) {
        if (!reader.read_sample(kind, *num_loci)) return false;
    }
    return true;
}

}  // namespace korv
