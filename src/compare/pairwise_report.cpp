#include "compare/pairwise_report.hpp"

#include <cmath>
#include <functional>
#include <variant>

#include "compare/matrix_table.hpp"
#include "settings/settings_printout.hpp"
#include "settings/summary_files.hpp"

namespace korv {
namespace {

/// A number, or the text that stands in its place.
using Entry = std::variant<double, std::string_view>;
using Entries = std::function<Entry(int row, int column)>;
using PairEntry = std::function<Entry(const PairResult&)>;

/// How the rows of a table are laid out in a summary table.
enum class Rows { one_line, line_each };

constexpr int first_width = 10;
constexpr Rule filler{' ', first_width - 1};

Entry or_not_available(std::optional<double> value) {
    return value ? Entry(*value) : not_available;
}

Entry coancestry(double fst) {
    return fst < 0 ? "0" : fst < 1 ? Entry(-std::log(1 - fst)) : "inf";
}

Entry linearised(double fst) {
    return fst < 0 ? "0" : fst < 1 ? Entry(fst / (1 - fst)) : "inf";
}

Entry migrants(double fst) {
    return fst <= 0 ? "inf" : Entry(fst < 1 ? (1 - fst) / (2 * fst) : 0.0);
}

void summarise(std::ostream& summary, const Entry& entry) {
    if (const double* number = std::get_if<double>(&entry)) {
        summary << general(*number == 0 ? 0.0 : *number) << '\t';  // no negative zero
    } else {
        summary << std::get<std::string_view>(entry) << '\t';
    }
}

void add_to_summary(SummaryFile file, std::string_view text) {
    if (std::ostream* summary = summary_stream(file)) *summary << text;
}

void add_to_all_summaries(std::string_view text) {
    using enum SummaryFile;
    for (const SummaryFile file :
         {pairdist, FSTdist, VCompdist, pairdiff, tau_uneq, coanst_c, slatkin, NM_value}) {
        add_to_summary(file, text);
    }
}

class Report {
public:
    Report(const PairwiseTables& tables, const settings& options, Document& out)
        : tables_(tables), options_(options), out_(out), size_(static_cast<int>(tables.samples.size())) {}

    void print() {
        const bool fst = tables_.pairs && options_.PrintFstVals;
        const bool differences = tables_.pairs && options_.PrintMissIntermatchs;
        print_labels();
        if (fst) print_fst();
        if (fst && tested()) print_fst_tests();
        if (differences) print_differences();
        if (differences && tested()) print_difference_tests();
        if (options_.ComputeDeltaMuSqr) print_delta_mu_square();
        if (differences && options_.UnequalPopSizeDiv) print_divergence();
        if (fst && options_.PrintConcestryCoeff) print_coancestry();
        if (fst && options_.PrintSlatkinsDist) print_slatkin();
        add_to_all_summaries("\n");
    }

private:
    bool tested() const { return tables_.permutations > 0; }
    const PairResult& pair(int i, int j) const { return tables_.pairs->pair(i, j); }
    double fst(int i, int j) const { return i == j ? 0.0 : pair(i, j).statistics.fst; }

    /// With zeros on the diagonal.
    Entries of_pairs(PairEntry entry) const {
        return [this, entry](int i, int j) { return i == j ? 0.0 : entry(pair(i, j)); };
    }

    Entries of_fst(Entry (*transform)(double)) const {
        return [this, transform](int i, int j) { return transform(fst(i, j)); };
    }

    void print_title(std::string_view text, int rule_length, std::string_view lead = "\n\n") {
        out_ << lead << boxed(text, '-', rule_length) << '\n';
    }

    /// Squared size differences and M values can fill a cell; the blank keeps them apart.
    void print_number(double number, int width) { out_ << ' ' << fixed(number, width - 1, 5); }

    void print_entry(const Entry& entry) {
        if (const double* number = std::get_if<double>(&entry)) {
            print_number(*number, width_);
        } else {
            out_ << padded(std::get<std::string_view>(entry), width_);
        }
    }

    void write_summary(SummaryFile file, Rows rows, Shape shape, const Entries& entries) const {
        std::ostream* const summary = summary_stream(file);
        for (int i = 0; summary && i < size_; ++i) {
            for (int j = 0; j < row_length(shape, i, size_); ++j) summarise(*summary, entries(i, j));
            if (rows == Rows::line_each) *summary << '\n';
        }
    }

    void print_matrix(Shape shape, const Entries& entries, SummaryFile file, Rows rows) {
        print_matrix_table(out_, size_, {shape, width_}, [&](int i, int j) { print_entry(entries(i, j)); });
        write_summary(file, rows, shape, entries);
    }

    void print_p_values(SummaryFile file, const PairEntry& entry) {
        print_matrix(Shape::trimmed, of_pairs(entry), file, Rows::line_each);
    }

    void print_labels() {
        out_ << '\n'
             << boxed("== Comparisons of pairs of population samples", '=', 86)
             << "\nList of labels for population samples used below:\n"
             << rule('-', 49) << '\n';
        const Section section(out_, {"pairDistPopLabels"});
        out_ << "Label  \tPopulation name\n-----  \t---------------\n";
        for (int i = 0; i < size_; ++i)
            out_ << "  " << i + 1 << ":\t" << escaped(tables_.samples[i]->name) << '\n';
    }

    void print_fst() {
        using enum SummaryFile;
        add_to_all_summaries('"' + options_.current_project_path + "\"\t");
        print_title("Population pairwise FSTs", 24, "\n");
        const Section section(out_, {"PairFstMat"});
        print_distance_method(out_, options_, "\nDistance method: ", options_.DistanceMethodAMOVA);
        const Entries values = [this](int i, int j) { return fst(i, j); };
        print_matrix(Shape::with_diagonal, values, pairdist, Rows::line_each);
        write_summary(FSTdist, Rows::one_line, Shape::with_diagonal, values);
        if (std::ostream* summary = summary_stream(VCompdist)) write_variance_components(*summary);
    }

    /// For each cell of the FST table, the variance among populations and the total variance.
    void write_variance_components(std::ostream& summary) const {
        for (int i = 0; i < size_; ++i) {
            for (int j = 0; j <= i; ++j) {
                const double among = i == j ? 0.0 : pair(i, j).statistics.sigma2_a;
                summarise(summary, among);
                summarise(summary, fst(i, j) == 0 ? 0.0 : among / fst(i, j));
            }
        }
    }

    void print_fst_tests() {
        print_title("FST P values", 12);
        out_ << "Number of permutations : " << tables_.permutations << "\n\n";
        {
            const Section section(out_, {"PairFstPvalMat"});
            print_matrix_table(out_, size_, {Shape::with_diagonal, 12, 24, 18}, [&](int i, int j) {
                if (i == j) {
                    out_ << filler << "  *";
                } else {
                    print_p_value(out_, pair(i, j).test.fst, pair(i, j).test.fst_deviation);
                }
            });
        }
        add_to_summary(SummaryFile::pairdist, "p-Values matrix : No of permutations : " +
                                                  std::to_string(tables_.permutations) + '\n');
        write_summary(SummaryFile::pairdist, Rows::line_each, Shape::below_diagonal,
                      of_pairs([](auto& pair) { return pair.test.fst; }));

        out_ << "\n\n------------\nMatrix of significant Fst P values\nSignificance Level="
             << current(options_.FSTSignifLevel)
             << "\n------------\n\nNumber of permutations : " << tables_.permutations << "\n\n";
        print_significance_marks(out_, size_,
                                 [&](int i, int j) { return pair(i, j).test.fst < options_.FSTSignifLevel; });
    }

    void print_differences() {
        out_ << "\n\n"
             << rule('-', 39) << "\nPopulation average pairwise differences\n"
             << rule('-', 40)
             << "\n\nAbove diagonal    : Average number of pairwise differences between populations (PiXY)"
                "\nDiagonal elements : Average number of pairwise differences within population (PiX)"
                "\nBelow diagonal    : Corrected average pairwise difference (PiXY-(PiX+PiY)/2)\n\n";
        print_distance_method(out_, options_, "Distance method: ", options_.DistanceMethodAMOVA);
        ++width_;
        const Section section(out_, {"pairwiseDifferenceMatrix"});
        const Entries values = [this](int i, int j) {
            if (i == j) return tables_.pairs->mean_differences[i];
            return i < j ? pair(i, j).statistics.pi_xy : pair(i, j).statistics.corrected_pi_xy;
        };
        print_matrix(Shape::square, values, SummaryFile::pairdiff, Rows::line_each);
    }

    void print_difference_tests() {
        ++width_;
        print_title("PXY P value", 11);
        print_p_values(SummaryFile::pairdiff, [](auto& pair) { return pair.test.pi_xy; });
        ++width_;
        print_title("Corrected PXY P value", 21);
        print_p_values(SummaryFile::pairdiff, [](auto& pair) { return pair.test.corrected_pi_xy; });
    }

    void print_delta_mu_square() {
        const int width = width_ + 5;
        print_title("Delta mu-square distance between all pairs of populations", 57);
        print_matrix_table(out_, size_, {Shape::with_diagonal, width},
                           [&](int i, int j) { print_number(tables_.delta_mu_square(i, j), width); });
    }

    void print_divergence() {
        constexpr std::string_view note =
            "\nAn * denotes the cases where the estimation of divergence time did not converge\n";
        print_title("Divergence times allowing for unequal population sizes (tau)", 60);
        out_.cite(Method::divergence_time);
        {
            const Section section(out_, {"tauMatrix"});
            print_title("tau values", 10);
            print_estimates(&Divergence::tau, Rows::one_line);
            add_to_summary(SummaryFile::tau_uneq, "\n");
            out_ << note;
        }
        print_estimate_tests("tau P values", 12, &PairTest::tau);

        print_title("Unequal population sizes (k)", 60);
        print_estimates(&Divergence::k, Rows::line_each);
        out_ << note;
        print_estimate_tests("k P values", 12, &PairTest::k);

        print_title("Ancestral population sizes (theta0)", 60);
        {
            const Section section(out_, {"ancestralPopSize"});
            print_estimates(&Divergence::theta0, Rows::line_each);
        }
        out_ << note;
        print_estimate_tests("theta0 P values", 15, &PairTest::theta0);
    }

    void print_estimates(double Divergence::*parameter, Rows rows) {
        const Entries values = of_pairs([parameter](auto& pair) { return pair.divergence.*parameter; });
        print_matrix_table(out_, size_, {Shape::with_diagonal, width_}, [&](int i, int j) {
            print_entry(values(i, j));
            out_ << filler << (i == j || pair(i, j).divergence.converged ? "" : "*");
        });
        write_summary(SummaryFile::tau_uneq, rows, Shape::with_diagonal, values);
    }

    void print_estimate_tests(std::string_view title, int rule_length,
                              std::optional<double> PairTest::*test) {
        if (!tested()) return;
        print_title(title, rule_length);
        print_p_values(SummaryFile::tau_uneq,
                       [test](auto& pair) { return or_not_available(pair.test.*test); });
    }

    void print_coancestry() {
        print_title(
            "Matrix of coancestry coefficients as t/M=-ln(1-FST)\n"
            "(M=N for haploid data, M=2N for diploid data)",
            51, "\n");
        out_.cite(Method::coancestry);
        const Section section(out_, {"coancestryCoefficients"});
        print_matrix(Shape::with_diagonal, of_fst(coancestry), SummaryFile::coanst_c, Rows::one_line);
    }

    void print_slatkin() {
        print_title(
            "Matrix of Slatkin linearized FSTs as t/M=FST/(1-FST)\n"
            "(M=N for haploid data, M=2N for diploid data)",
            52);
        out_.cite(Method::slatkin_fst);
        {
            const Section section(out_, {"slatkinFst"});
            print_matrix(Shape::with_diagonal, of_fst(linearised), SummaryFile::slatkin, Rows::one_line);
        }
        print_title("Matrix of M values (M=Nm for haploid data, M=2Nm for diploid data)", 66);
        print_matrix(Shape::below_diagonal, of_fst(migrants), SummaryFile::NM_value, Rows::one_line);
        out_ << '\n';
    }

    const PairwiseTables& tables_;
    const settings& options_;
    Document& out_;
    int size_;
    /// Some tables widen the cells, for themselves and for all that follow.
    int width_ = first_width;
};

}  // namespace

void print_pairwise_report(const PairwiseTables& tables, const settings& options, Document& out) {
    Report(tables, options, out).print();
}

}  // namespace korv
