#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/conversions.hpp"
#include "core/errors.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "translate/foreign_text.hpp"
#include "translate/formats.hpp"
#include "translate/taxa.hpp"

namespace korv {
namespace {

struct Individual {
    std::string name;
    std::vector<std::string_view> genotype_lines;
};

using Individuals = std::vector<Individual>;

/// An individual may be called "pop1", but its line has a comma.
bool is_separator(std::string_view line) {
    return !contains(line, ',') && to_upper(pop_word(line)) == "POP";
}

/// The lines after the first separator. Samples without individuals are dropped, as no run accepts them.
std::vector<Individuals> parse_samples(std::string_view text) {
    std::vector<Individuals> samples;
    bool after_separator = true;
    for (auto line = pop_filled_line(text); !line.empty(); line = pop_filled_line(text)) {
        if (is_separator(line)) {
            after_separator = true;
            continue;
        }
        if (after_separator) samples.emplace_back();
        Individuals& sample = samples.back();
        const bool has_comma = contains(line, ',');
        if (has_comma || after_separator)
            sample.push_back({identifier(remove_blanks(before(line, ',')), ""), {}});
        if (has_comma || !after_separator) sample.back().genotype_lines.push_back(after(line, ','));
        after_separator = false;
    }
    return samples;
}

std::string_view pop_genotype(std::string_view& line) {
    line = columns(line, line.find_first_not_of(" \t,"));
    return pop_word(line);
}

/// The first and the second alleles. A malformed genotype is missing data, and leaves a comment in `out`.
std::array<std::string, 2> allele_lines(const Individual& individual, std::ostream& out,
                                        std::size_t& num_malformed) {
    std::array<std::string, 2> alleles;
    for (std::string_view line : individual.genotype_lines) {
        for (auto token = pop_genotype(line); !token.empty(); token = pop_genotype(line)) {
            const bool well_formed = token.size() == 4 || token.size() == 6;
            if (!well_formed) {
                out << "# error in definition of allele " << token << '\n';
                ++num_malformed;
            }
            const std::size_t width = token.size() / 2;
            for (const std::size_t gamete : {0, 1}) {
                const int allele = well_formed ? string_to_int(token.substr(gamete * width, width)) : 0;
                alleles[gamete].append(allele == 0 ? "?" : std::to_string(allele)).push_back(' ');
            }
        }
    }
    return alleles;
}

void write_samples(std::ostream& out, const std::vector<Individuals>& samples, bool genotypic) {
    constexpr int label_width = 35;
    UniqueNames names;
    std::size_t num_malformed = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        out << "\t\t SampleName= \"Population" << i + 1 << "\"\n\t\t SampleSize=100  #Wrong on purpose,"
            << (i == 0 ? "  but it does not matter here " : " but it does not matter here")
            << "\n\t\t SampleData={\n";
        int number = 0;
        for (const Individual& individual : samples[i]) {
            const auto [first, second] = allele_lines(individual, out, num_malformed);
            std::string label = individual.name + '_' + std::to_string(++number);
            // The name of a haplotype holds for the whole project.
            if (!genotypic) label = names.claim(std::move(label));
            out << padded(label + "   1  ", label_width) << first << '\n';
            if (genotypic) out << blanks(label_width) << second << '\n';
        }
        out << "     }\n\n";
    }
    // The comments do not reach another foreign format.
    if (num_malformed > 0) {
        current_message_stream() << "\n\t\tWarning: " << num_malformed
                                 << " genotype(s) of neither 4 nor 6 digits became missing data\n";
    }
}

/// Genepop's numbers for the alleles: their order of appearance, with 0 for missing data.
class AlleleNumbers {
public:
    explicit AlleleNumbers(const Project& project)
        : missing_(project.allele_db.missing_alleles(project.profile.MissingData)),
          offset_(project.profile.GenotypicData ? 0 : 1) {
        for (int locus = 0; locus < project.allele_db.num_loci(); ++locus) {
            for (AlleleCode code = 0; code < project.allele_db.loci[locus].size(); ++code)
                largest_ = std::max(largest_, number(locus, code));
        }
    }

    int largest() const { return largest_; }

    /// One token for each locus. Without a second gamete, every second allele is missing.
    std::string genotypes(const std::vector<AlleleCode>& first, const std::vector<AlleleCode>* second) const {
        std::string text;
        for (std::size_t locus = 0; locus < first.size(); ++locus) {
            append(text, number(locus, first[locus]));
            append(text, second ? number(locus, (*second)[locus]) : 0);
            text += ' ';
        }
        return text;
    }

private:
    int number(std::size_t locus, AlleleCode code) const {
        return code == missing_[locus] ? 0 : code + offset_;
    }

    void append(std::string& text, int number) const {
        for (int unit = largest_ < 100 ? 10 : 100; unit > 0; unit /= 10)
            text += static_cast<char>('0' + number / unit % 10);
    }

    std::vector<AlleleCode> missing_;
    int offset_;
    int largest_ = 0;
};

void write_copies(std::ostream& out, int copies, std::string name, const std::string& rest) {
    std::ranges::replace(name, ',', '_');  // a comma ends the name
    for (int copy = 0; copy < copies; ++copy) out << name << rest << '\n';
}

}  // namespace

bool read_genepop(const Import& job) {
    std::string_view text = job.text;
    std::string_view title = pop_filled_line(text);
    title = title.substr(0, title.find_last_not_of(" \t") + 1);
    std::string loci;
    while (!text.empty()) {
        const std::string_view line = pop_line(text);
        if (is_separator(line)) break;
        loci.append("# ").append(line).push_back('\n');
    }
    const std::vector<Individuals> samples = parse_samples(text);
    const bool genotypic = job.request.genepop_is_genotypic;

    job.out << "[Profile]\n\n\t Title=\"" << quotable(title) << "\"\n\t NbSamples=" << samples.size()
            << "\n\t GenotypicData=" << genotypic << "\n\t GameticPhase=0\n\t DataType=STANDARD\n"
            << "\t LocusSeparator=WHITESPACE\n\t MissingData=\"?\"\n"
            << "# The names of the loci taken from the GenePop file are listed below as comments\n"
            << loci << "\n\n[Data]\n\t [[Samples]]\n";
    if (samples.empty()) {
        write_samples(job.out, {Individuals{}}, genotypic);
        return job.fail("No individual follows a \"POP\" line");
    }
    write_samples(job.out, samples, genotypic);
    return true;
}

bool write_genepop(const Export& job) {
    const Project& project = job.project;
    const AlleleNumbers numbers(project);
    constexpr int largest_of_three_digits = 999;
    if (numbers.largest() > largest_of_three_digits) {
        return job.refuse(
            "  Impossible to write this data into GENEPOP format, because a locus\n"
            "  has more alleles than three digits can number.\n");
    }
    job.warn_if_without_loci();
    job.out << "Title line:\"" << project.profile.Title << "\"\n";
    for (int locus = 1; locus <= project.allele_db.num_loci(); ++locus) job.out << "Locus_" << locus << '\n';
    for (const Population& sample : project.samples) {
        job.out << "POP\n";
        if (project.profile.GenotypicData) {
            for (const TPhenotype& phenotype : sample.phen_db) {
                const auto& [first, second] = phenotype.gametes;
                write_copies(job.out, exported_copies(phenotype), phenotype.name,
                             ", " + numbers.genotypes(first.alleles, &second.alleles));
            }
            continue;
        }
        for (const auto& [haplotype, count] : sample.haplotype_list)
            write_copies(job.out, count, haplotype->name,
                         " , " + numbers.genotypes(haplotype->alleles, nullptr));
    }
    return true;
}

}  // namespace korv
