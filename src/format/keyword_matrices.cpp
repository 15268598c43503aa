#include "format/keyword_matrices.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/text.hpp"
#include "format/keyword_triangle.hpp"

namespace korv {

namespace {

constexpr auto dist_mat_reporter = "DistMat::get_settings( ifstream& ifs)";
constexpr auto mantel_reporter = "Mantel::get_settings( ifstream& ifs)";

bool is_known(std::string_view key, std::string_view reporter) {
    return find_keyword(key) || refuse(reporter, Message::unexpected_matrix_keyword, Severity::warning);
}

/// What the two subsections that hold matrices have in common.
class MatrixKeys {
public:
    MatrixKeys(KeywordLexer& lexer, const ProjectText& file, std::string_view key_reporter)
        : lexer_(lexer), file_(file), key_reporter_(key_reporter) {}
    virtual ~MatrixKeys() = default;

    bool read_keys(std::string_view reporter) {
        while (const auto key = lexer_.get_keyword()) {
            if (!is_known(*key, reporter)) return false;
            if (!read_id_content(*key)) return refuse(reporter, Message::error_reading_distance_matrix);
        }
        return true;
    }

protected:
    virtual bool read_id_content(std::string_view key) = 0;
    virtual bool read_MatrixData(KeywordLexer& text) = 0;
    virtual bool read_external() = 0;

    bool fail(Message message) const { return refuse(key_reporter_, message); }

    bool read_in_range(int& value, int low, int high = std::numeric_limits<int>::max()) {
        const std::optional<int> number = lexer_.read_integer();
        if (!number) return fail(Message::missing_matrix_size);
        if (*number < low || *number > high) return fail(Message::invalid_matrix_size);
        value = *number;
        return true;
    }

    /// A matrix between braces, or in an EXTERN file.
    bool read_matrix() {
        if (size_ == 0) return fail(Message::missing_matrix_size);
        if (!lexer_.skip_space()) return false;
        if (is_alphanumeric(lexer_.peek())) return read_external();
        if (!lexer_.accept('{')) return fail(Message::error_reading_matrix_data);
        if (!read_MatrixData(lexer_)) return false;
        lexer_.skip_space();
        return lexer_.accept('}') || fail(Message::error_reading_haplotype_labels);
    }

    bool read_file(std::string_view name) {
        const auto text = file_.read_external(name, DataBlock::other);
        KeywordLexer lines(text ? std::string_view(*text) : "");
        return (text && read_MatrixData(lines)) || fail(Message::error_reading_external_matrix);
    }

    KeywordLexer& lexer_;
    const ProjectText& file_;
    std::string_view key_reporter_;
    int size_ = 0;
};

class DistMatKeys : public MatrixKeys {
public:
    DistMatKeys(DistMat& matrix, KeywordLexer& lexer, const ProjectText& file)
        : MatrixKeys(lexer, file, "DistMat::read_id_content()"), matrix_(matrix) {}

private:
    bool read_id_content(std::string_view key) override {
        if (key == "matrixname") {
            const auto name = lexer_.get_qstring();
            if (name) matrix_.MatrixName = *name;
            return name.has_value();
        }
        if (key == "matrixsize") return read_in_range(size_, 0);
        if (key == "labelposition") return read_label_position();
        if (key == "hapllabels") return read_label_list();
        if (key == "matrixdata") return read_matrix();
        return fail(Message::matrix_data_not_found);
    }

    bool read_label_position() {
        const auto value = lexer_.get_qstring();
        if (!value) return true;
        const std::string word = to_upper(*value);
        labels_in_column_ = word == "COLUMN";
        return labels_in_column_ || word == "LINE" || fail(Message::invalid_label_position);
    }

    /// Renames the rows of a matrix that has been read. Data that come later bring labels of their own.
    bool read_label_list() {
        std::vector<std::string> labels;
        lexer_.read_until('{');
        while (std::ssize(labels) < size_ && lexer_.peek() != '\n') {
            if (contains(labels.emplace_back(lexer_.read_token("")), '}'))
                return fail(Message::missing_haplotype_labels);
        }
        lexer_.read_until('}');
        if (std::ssize(labels) == matrix_.MatrixSize) matrix_.HaplLabels = std::move(labels);
        return true;
    }

    bool read_external() override {
        if (!lexer_.get_extern()) return fail(Message::keyword_after_matrix_data);
        const auto name = lexer_.get_qstring();
        if (!name) return fail(Message::missing_matrix_file_name);
        matrix_.MatrixName = file_.resolve_path(*name);
        return read_file(*name);
    }

    bool read_MatrixData(KeywordLexer& text) override {
        constexpr auto reporter = "DistMat::read_MatrixData()";
        std::vector<std::string> labels;
        if (!labels_in_column_) {
            for (text.skip_comments(); std::ssize(labels) < size_; text.skip_blanks()) {
                if (!is_alphanumeric(text.peek())) return refuse(reporter, Message::missing_haplotype_labels);
                labels.emplace_back(text.read_token("}"));
            }
            if (!finish_label_line(text, reporter)) return false;
        }
        auto distances = read_triangle(text, {.size = size_,
                                              .reporter = reporter,
                                              .single_precision = true,
                                              .row_labels = labels_in_column_ ? &labels : nullptr});
        if (!distances) return false;
        static_cast<TriMat&>(matrix_) = std::move(*distances);
        matrix_.MatrixSize = size_;
        matrix_.HaplLabels = std::move(labels);
        return true;
    }

    DistMat& matrix_;
    bool labels_in_column_ = false;
};

class MantelKeys : public MatrixKeys {
public:
    MantelKeys(Mantel& mantel, KeywordLexer& lexer, const ProjectText& file)
        : MatrixKeys(lexer, file, "Mantel::read_id_content()"), mantel_(mantel) {}

    bool check_matrix_number() {
        if (mantel_.MatrixNumber == 0) mantel_.MatrixNumber = matrices_defined_;
        return mantel_.MatrixNumber == matrices_defined_ ||
               refuse(mantel_reporter, Message::unreadable_mantel_matrices);
    }

private:
    static constexpr auto data_reporter = "Mantel::read_MatrixData()";

    bool read_id_content(std::string_view key) override {
        if (key == "ymatrix") return read_kind();
        if (key == "matrixsize") return read_size();
        if (key == "matrixnumber") return read_in_range(mantel_.MatrixNumber, 2, 3);
        if (key == "ymatrixlabels") return read_labels();
        if (key == "distmatmantel") return ++matrices_defined_ > std::ssize(slots_) || read_matrix();
        if (key == "usedymatrixlabels") return read_used_labels();
        return fail(Message::matrix_data_not_found);
    }

    bool read_kind() {
        const auto name = lexer_.get_qstring();
        if (!name) return false;
        const auto kind = std::ranges::find(YMatrixTypes, to_lower(*name));
        if (kind == YMatrixTypes.end()) return fail(Message::invalid_data_or_output);
        mantel_.YMatrix = static_cast<YMatrixKind>(kind - YMatrixTypes.begin());
        matrices_defined_ = mantel_.uses_fst() ? 1 : 0;
        return true;
    }

    bool read_size() {
        if (!read_in_range(size_, 3)) return false;
        for (TriMat* matrix : slots_) *matrix = {};
        if (std::ssize(mantel_.YMatrixLabels) != size_) mantel_.YMatrixLabels.clear();
        return true;
    }

    bool read_labels() {
        std::vector<std::string>& labels = mantel_.YMatrixLabels;
        labels.clear();
        lexer_.skip_comments();
        while (std::ssize(labels) < size_) {
            const auto label = lexer_.read_quoted();
            if (!label) return refuse(data_reporter, Message::missing_haplotype_labels);
            labels.emplace_back(*label);
        }
        return finish_label_line(lexer_, data_reporter);
    }

    bool read_used_labels() {
        lexer_.read_until('{');
        if (!lexer_.skip_space()) return fail(Message::missing_group_opening_brace);
        while (const auto label = lexer_.get_qstring()) mantel_.UsedYMatrixLabels.emplace_back(*label);
        return true;
    }

    bool read_external() override {
        if (!lexer_.get_extern()) return fail(Message::missing_matrix_file_name);
        const auto name = lexer_.get_file_name();
        if (!name) return fail(Message::keyword_after_matrix_data);
        global_errors.report(Severity::info, key_reporter_, Message::reading_external_matrix);
        return read_file(*name);
    }

    bool read_MatrixData(KeywordLexer& text) override {
        auto matrix = read_triangle(text, {size_, data_reporter});
        if (matrix) *slots_[matrices_defined_ - 1] = std::move(*matrix);
        return matrix.has_value();
    }

    Mantel& mantel_;
    const std::array<TriMat*, 3> slots_{&mantel_.MatY, &mantel_.MatX1, &mantel_.MatX2};
    /// A Y matrix that the run computes counts as the first, once YMatrix has said so.
    int matrices_defined_ = 0;
};

}  // namespace

bool get_settings(DistMat& matrix, KeywordLexer& lexer, const ProjectText& file) {
    return DistMatKeys(matrix, lexer, file).read_keys(dist_mat_reporter);
}

void explore_dist_mat(KeywordLexer& lexer) {
    while (const auto key = lexer.get_keyword()) {
        if (!is_known(*key, dist_mat_reporter)) return;
        const bool has_value = lexer.get_qstring().has_value();
        if (key != "matrixdata") continue;
        if (!has_value) lexer.accept('{');
        return;
    }
}

bool get_settings(Mantel& mantel, KeywordLexer& lexer, const ProjectText& file) {
    MantelKeys keys(mantel, lexer, file);
    return keys.read_keys(mantel_reporter) && keys.check_matrix_number();
}

}  // namespace korv
