#include "compare/mantel_report.hpp"

#include <cmath>
#include <ranges>
#include <unordered_map>

#include "compare/matrix_correlation.hpp"
#include "core/errors.hpp"
#include "core/progress.hpp"

namespace korv {
namespace {

/// Stands for an infinite value. It enters the test like any other, and then dominates the correlation.
constexpr double sentinel = 1e7;

double y_value(YMatrixKind kind, double fst, bool diagonal) {
    const double linearised = fst < 1 ? fst / (1 - fst) : sentinel;
    const double undefined = diagonal ? 0.0 : -sentinel;
    switch (kind) {
        case YMatrixKind::log_fst: return fst > 0 ? std::log(fst) : undefined;
        case YMatrixKind::slatkin_linear_fst: return linearised;
        case YMatrixKind::log_slatkin_linear_fst: return fst > 0 ? std::log(linearised) : undefined;
        case YMatrixKind::nm: return fst > 0 ? (1 - fst) / (2 * fst) : undefined;
        default: return fst;
    }
}

/// For each label, its first position among `names`; nothing when one is not there.
template <class Names>
std::optional<std::vector<int>> positions(const std::vector<std::string>& labels, Names&& names) {
    std::unordered_map<std::string_view, int> first;
    int position = 0;
    for (const std::string_view name : names) first.try_emplace(name, position++);
    std::vector<int> found;
    for (const std::string& label : labels) {
        if (!first.contains(label)) return std::nullopt;
        found.push_back(first[label]);
    }
    return found;
}

TriMat select_rows(const TriMat& matrix, const std::vector<int>& rows,
                   YMatrixKind kind = YMatrixKind::custom) {
    TriMat selection(static_cast<int>(rows.size()));
    for (int i = 0; i < selection.dim(); ++i) {
        for (int j = 0; j <= i; ++j)
            selection(i, j) = y_value(kind, matrix(rows[i], rows[j]), rows[i] == rows[j]);
    }
    return selection;
}

void complain_of_labels(Document& out) {
    current_message_stream()
        << "   Mantel::do_mantel_test(...): error while checking matrices, Label(s) not found\n"
        << blanks(32) << "check the labels defined in the \n"
        << blanks(32) << "DistMatMantel and UsedYMatrixLabels sections\n";
    out << "  Error while checking matrices, Label(s) not found\n"
           "  check the labels defined in the\n"
           "  DistMatMantel and UsedYMatrixLabels sections\n";
}

void complain_of_missing_fst(Document& out) {
    notify(out,
           "The Mantel test needs the pairwise FSTs, which could not be computed\n"
           "SKIPPING THE MANTEL TEST\n");
    global_errors.report(Severity::warning, "Mantel::do_mantel_test()", Message::cannot_compute_structure);
}

void print_heading(const Mantel& mantel, bool group_level, Document& out) {
    out.add_result_folder(2, group_level ? "_gr_mantel" : "_pop_mantel", "Mantel test");
    out.add_result_link(2, group_level ? "_gr_dm_correl" : "_pop_dm_correl", "Matrix correlation");
    out << boxed("== MATRIX CORRELATION ANALYSIS (MANTEL TESTS)", '=', 79) << '\n';
    out << (mantel.uses_fst() ? "Labels of population samples={\n" : "Labels of Y matrix rows={\n");
    for (const std::string& label : mantel.UsedYMatrixLabels) out << "   \"" << escaped(label) << "\"\n";
}

void print_matrix(std::ostream& out, const std::string& name, const TriMat& matrix) {
    RectMat square(matrix.dim(), matrix.dim());
    for (int i = 0; i < matrix.dim(); ++i) {
        for (int j = 0; j < matrix.dim(); ++j) square(i, j) = matrix(i, j);
    }
    out << "  " << name << "={\n";
    square.print(out);
    out << "  }\n\n";
}

/// Prints labelled values, each at the start of a new line.
struct ValuePrinter {
    std::ostream& out;
    int label_width;

    std::ostream& label(std::string_view text) const {
        return out << '\n' << left_aligned(text, label_width) << ": ";
    }

    void operator()(std::string_view text, std::optional<double> value) const {
        label(text) << fixed_or_na(value, 0, 6);
    }

    void after_gap(std::string_view text, std::optional<double> value) const {
        out << '\n';
        (*this)(text, value);
    }
};

void print_moments(const ValuePrinter& print, const MantelResult& result) {
    print("Mean value Y", result.y.mean);
    print("Sums of squares Y", result.y.sum_of_squares);
    for (std::size_t m = 0; m < result.x.size(); ++m) {
        const std::string name = m == 0 ? "X1" : "X2";
        print("Mean value  " + name, result.x[m].moments.mean);
        print("Sums of squares " + name, result.x[m].moments.sum_of_squares);
    }
}

void print_simple_regression(std::ostream& out, const MantelResult& result) {
    const MatrixRegression& y1 = result.x[0].regression;
    const ValuePrinter sums{out, 35}, coefficients{out, 33};
    print_moments(sums, result);
    sums("ZY1", y1.Z);
    sums("Sum of products (SP(Y,X1))", y1.sum_of_products);
    coefficients.after_gap("Regression coefficient (bY1)", y1.slope);
    coefficients.after_gap("Correlation coefficient (rY1)", y1.correlation);
    coefficients.after_gap("Determination of Y by X1(%)", result.determination);
}

// The determinations are fractions in spite of their labels, and SP(X1,X1) is that of X1 and X2.
void print_partial_regression(std::ostream& out, const MantelResult& result) {
    const MantelPredictor &x1 = result.x[0], &x2 = result.x[1];
    const ValuePrinter print{out, 34};
    print_moments(print, result);
    print("ZY1", x1.regression.Z);
    print("ZY2", x2.regression.Z);
    print("Z12", result.between_x->Z);
    print("Sum of products (SP(Y,X1))", x1.regression.sum_of_products);
    print("Sum of products (SP(Y,X2))", x2.regression.sum_of_products);
    print("Sum of products (SP(X1,X1))", result.between_x->sum_of_products);
    print.after_gap("Regression coefficient (bY1)", x1.regression.slope);
    print("Regression coefficient (bY2)", x2.regression.slope);
    print("Partial regression  (bY1_2)", x1.partial_slope);
    print("Partial regression  (bY2_1)", x2.partial_slope);
    print.after_gap("Correlation coefficient (rY1)", x1.regression.correlation);
    print("Correlation coefficient (rY2)", x2.regression.correlation);
    print("Correlation coefficient (r12)", result.between_x->correlation);
    print("Partial correlation  (rY1_2)", x1.partial_correlation);
    print("Partial correlation  (rY2_1)", x2.partial_correlation);
    print.after_gap("Determination of Y by X1(%)", x1.determination);
    print("Determination of Y by X2(%)", x2.determination);
    print("Total determination of Y (%)", result.determination);
    print("Unexplained variance of Y (%)",
          result.determination ? std::optional(1 - *result.determination) : std::nullopt);
}

void print_significance(std::ostream& out, const MantelResult& result) {
    const ValuePrinter print{out, 34};
    const auto print_test = [&](const std::string& name, std::optional<double> r,
                                const MantelCounts& counts) {
        const double p_value = 1 - 1.0 * counts.smaller / result.permutations;
        print.after_gap("P(" + name + " rand >= " + name + " obs)",
                        r ? std::optional(p_value) : std::nullopt);
        print.label("No. of smaller rand " + name) << counts.smaller;
        print.label("No. of equal rand " + name) << counts.equal;
        print.label("No. of larger rand " + name) << counts.larger;
    };
    out << "\n\nSignificance testing (" << result.permutations << " permutations for Mantel test)\n"
        << rule('=', 20);
    const MantelPredictor &x1 = result.x.front(), &x2 = result.x.back();
    print_test("rY1", x1.regression.correlation, x1.counts);
    if (result.between_x) {
        print_test("rY2", x2.regression.correlation, x2.counts);
        print_test("rY1_2", x1.partial_correlation, x1.partial_counts);
        print_test("rY2_1", x2.partial_correlation, x2.partial_counts);
    }
    out << "\n\n";
}

void test_and_print(const TriMat& y, std::span<const TriMat> x, int permutations, Document& out) {
    const Stopwatch stopwatch;
    if (permutations > 0) current_message_stream() << "\nStarting " << permutations << " permutations ...\n";
    const MantelResult result = correlate_matrices(y, x, permutations);
    // Ended here, so that the line of the pairwise step that closes after the test stands on its own.
    if (permutations > 0) current_message_stream() << "\ndone in " << stopwatch.milliseconds() << "ms\n";

    (result.between_x ? print_partial_regression : print_simple_regression)(out, result);
    out << "\n\n";
    if (permutations > 0) print_significance(out, result);
}

}  // namespace

void do_mantel_test(const Mantel& mantel, const TriMat* fst, std::span<const Population* const> samples,
                    int permutations, Document& out) {
    const std::vector<std::string>& labels = mantel.UsedYMatrixLabels;
    if (labels.empty()) return;
    if (mantel.uses_fst() && !fst) return complain_of_missing_fst(out);
    const auto x_rows = positions(labels, mantel.YMatrixLabels);
    const auto y_rows =
        mantel.uses_fst() ? positions(labels, samples | std::views::transform(&Population::name)) : x_rows;
    if (!x_rows || !y_rows) return complain_of_labels(out);

    print_heading(mantel, samples.front()->pooled_group, out);
    if (std::ssize(labels) <= mantel.MatrixNumber) {
        out << "The minimum size of matrices is " << mantel.MatrixNumber + 1
            << " in order to perform a Mantel test\nComputations were not performed...\n";
        return;
    }
    const TriMat y = select_rows(mantel.uses_fst() ? *fst : mantel.MatY, *y_rows, mantel.YMatrix);
    std::vector x{select_rows(mantel.MatX1, *x_rows)};
    if (mantel.MatrixNumber == 3) x.push_back(select_rows(mantel.MatX2, *x_rows));

    out << "}\n\nList of matrices:\n";
    for (std::size_t m = 0; m < x.size(); ++m) print_matrix(out, m == 0 ? "X1" : "X2", x[m]);
    print_matrix(out, "Y (" + std::string(YMatrixTypes[static_cast<int>(mantel.YMatrix)]) + ')', y);
    test_and_print(y, x, permutations, out);
}

}  // namespace korv
