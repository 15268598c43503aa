#include <algorithm>
#include <sstream>
#include <vector>

#include "generators.hpp"

namespace korv::fuzz {
namespace {

class ProjectGenerator {
public:
    ProjectGenerator(Choices& choose, int loci) : choose_(choose), loci_(loci) {}

    std::string generate() {
        for (int i = 0; i < loci_; ++i) {
            locus_alleles_.push_back(choose_.among({1, 2, 2, 2, 3, 6}));
            locus_missing_.push_back(with_missing_ ? choose_.among({0, 0, 0, 1, 4, 8}) : 0);
        }
        for (int i = choose_.among({1, 2, 2, 3, 3, 4, 6}); i > 0; --i)
            samples_.push_back(name("S", choose_.one_in(40) ? 1 : i));
        write_profile();
        if (!genotypic_) write_haplotypes();
        out_ << "[[Samples]]\n";
        for (; sample_number_ < std::ssize(samples_); ++sample_number_)
            write_sample(samples_[sample_number_]);
        if (!choose_.one_in(6)) write_structure();
        if (samples_.size() >= 3 && choose_.one_in(2)) write_mantel();
        return out_.str();
    }

private:
    std::string name(const std::string& stem, int number) {
        const std::string plain = stem + std::to_string(number);
        if (!odd_names_) return plain;
        return choose_.among(
                   {"", "", "<", "&", "../", "]]>", "%s", "\x01", "\xE9", "a_name_wider_than_any_column_"}) +
               plain;
    }

    /// One of 0 .. count-1. Differentiated samples each favour one, and so do the odd and the even ones.
    int draw(int count) {
        const int favoured = choose_.one_in(2) ? sample_number_ / 2 : sample_number_ % 2;
        return differentiated_ && sample_number_ > 0 && !choose_.one_in(3) ? favoured % count
                                                                           : choose_.below(count);
    }

    std::string allele(int locus) {
        if (choose_.below(8) < locus_missing_[locus]) return "?";
        const int k = draw(locus_alleles_[locus]);
        if (recessive_ && k == 1 && type_ == "STANDARD") return "null";
        if (type_ == "DNA") return {(odd_alleles_ ? "-AnRgT" : "AGCTAG")[k]};
        if (type_ == "RFLP") return {(odd_alleles_ ? "-01-01" : "010101")[k]};
        if (type_ == "MICROSAT")
            return odd_alleles_ ? std::string(1 + 4 * k, "091234"[k]) : std::to_string(10 + k);
        return {(odd_alleles_ ? "<&0>'-" : "abcdef")[k]};
    }

    std::string gamete() {
        std::string text;
        if (type_ == "FREQUENCY" && !genotypic_) return text;
        for (int locus = 0; locus < loci_; ++locus) text += (separated_ ? " " : "") + allele(locus);
        return text;
    }

    std::string count() {
        if (relative_) return choose_.among({"0.5", "0.25", "0.1", "1", "0.01", "0"});
        if (odd_counts_) return choose_.among({"0", "0.5", "1", "1", "1.5", "2.9", "40"});
        return choose_.among({"1", "1", "1", "2", "5"});
    }

    void write_profile() {
        out_ << "[Profile]\nTitle=\"" << name("T", 0) << "\"\nNbSamples=" << samples_.size()
             << "\nDataType=" << type_ << "\nGenotypicData=" << genotypic_
             << "\nGameticPhase=" << choose_.below(2) << "\nRecessiveData=" << recessive_
             << "\nRecessiveAllele=\"" << choose_.among({"null", "null", "0", "10"})
             << "\"\nLocusSeparator=" << (separated_ ? "WHITESPACE" : "NONE")
             << "\nMissingData='?'\nFrequency=" << (relative_ ? "REL" : "ABS") << "\n[Data]\n";
    }

    void write_haplotypes() {
        for (int i = choose_.among({1, 2, 3, 6, 12}); i > 0; --i) haplotypes_.push_back(name("h", i));
        out_ << "[[HaplotypeDefinition]]\nHaplListName=\"list\"\nHaplList={\n";
        for (const std::string& haplotype : haplotypes_) out_ << haplotype << ' ' << gamete() << '\n';
        out_ << "}\n";
        if (!choose_.one_in(4)) return;
        const int size = std::max<int>(1, std::ssize(haplotypes_) - choose_.one_in(8));
        out_ << "[[DistanceMatrix]]\nMatrixName=\"matrix\"\nMatrixSize=" << size << "\nMatrixData={\n";
        for (int i = 0; i < size; ++i) out_ << haplotypes_[i] << ' ';
        write_triangle(size);
    }

    void write_triangle(int size) {
        const int kind = choose_.below(5);
        for (int row = 0; row < size; ++row) {
            out_ << '\n';
            for (int column = 0; column < row; ++column) {
                if (kind < 2) out_ << kind << ' ';
                if (kind == 2) out_ << choose_.among({"0", "-1", "0.5", "1e-300", "1e12", "3e38"}) << ' ';
                if (kind > 2) out_ << choose_.below(5) << ' ';
            }
            out_ << (kind == 2 ? choose_.below(2) : 0);
        }
        out_ << "\n}\n";
    }

    void write_sample(const std::string& sample) {
        out_ << "SampleName=\"" << sample << "\"\nSampleSize=" << choose_.among({1, 2, 10, 20})
             << "\nSampleData={\n";
        for (int i = choose_.among({1, 1, 2, 3, 5, 9}); i > 0; --i) {
            if (genotypic_) {
                out_ << name("i", i) << ' ' << count();
                for (int copy = 0; copy < 2; ++copy) out_ << ' ' << gamete() << '\n';
            } else {
                out_ << haplotypes_[draw(std::ssize(haplotypes_))] << ' ' << count() << '\n';
            }
        }
        out_ << "}\n";
    }

    /// A sample may be in no group or listed twice, and a group may be empty.
    void write_structure() {
        const int groups =
            std::min<int>(choose_.among({1, 2, 2, 3}), std::ssize(samples_) + choose_.one_in(8));
        std::vector<std::string> members(groups + 1);
        for (int i = 0; i < std::ssize(samples_); ++i) {
            members[choose_.one_in(8) ? choose_.below(groups + 1) : i % groups] += '"' + samples_[i] + "\"\n";
        }
        if (choose_.one_in(20)) members[0] += '"' + samples_.back() + "\"\n";
        out_ << "[[Structure]]\nStructureName=\"" << name("G", 0) << "\"\nNbGroups=" << groups << '\n';
        for (int group = 0; group < groups; ++group) out_ << "Group={\n" << members[group] << "}\n";
    }

    void write_labels(std::string_view keyword, int count) {
        out_ << keyword << "={\n";
        for (int i = 0; i < count; ++i) out_ << '"' << samples_[choose_.one_in(30) ? 0 : i] << "\"\n";
        out_ << "}\n";
    }

    void write_mantel() {
        const int size = std::ssize(samples_);
        const int matrices = choose_.among({2, 3});
        const std::string kind =
            choose_.among({"fst", "log_fst", "slatkinlinearfst", "log_slatkinlinearfst", "nm", "custom"});
        out_ << "[[Mantel]]\nMatrixSize=" << size << "\nMatrixNumber=" << matrices << "\nYMatrix=\"" << kind
             << "\"\n";
        write_labels("YMatrixLabels", size);
        for (int i = kind == "custom" ? 0 : 1; i < matrices; ++i) {
            out_ << "DistMatMantel={";
            write_triangle(size);
        }
        write_labels("UsedYMatrixLabels", size - choose_.one_in(4));
    }

    Choices& choose_;
    const int loci_;
    const bool differentiated_ = !choose_.one_in(3);
    int sample_number_ = 0;
    const std::string type_ =
        choose_.among({"DNA", "DNA", "RFLP", "MICROSAT", "STANDARD", "STANDARD", "FREQUENCY"});
    const bool genotypic_ = choose_.one_in(type_ == "FREQUENCY" ? 6 : 2);
    const bool recessive_ = choose_.one_in(6);
    const bool relative_ = choose_.one_in(10);
    const bool separated_ = (type_ != "DNA" && type_ != "RFLP") != choose_.one_in(8);
    const bool with_missing_ = choose_.one_in(2);
    const bool odd_names_ = choose_.one_in(5);
    const bool odd_alleles_ = choose_.one_in(4);
    const bool odd_counts_ = choose_.one_in(4);
    std::vector<int> locus_alleles_;
    std::vector<int> locus_missing_;  // in eighths
    std::vector<std::string> samples_;
    std::vector<std::string> haplotypes_;
    std::ostringstream out_;
};

}  // namespace

std::string generate_project(Choices& choose, int loci) {
    return ProjectGenerator(choose, loci > 0 ? loci : choose.among({1, 1, 2, 2, 3, 4, 6})).generate();
}

}  // namespace korv::fuzz
