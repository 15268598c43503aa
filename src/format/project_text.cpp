#include "format/project_text.hpp"

#include <algorithm>
#include <utility>

#include "core/conversions.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "core/text.hpp"
#include "format/key_values.hpp"
#include "format/line_source.hpp"
#include "project/profile.hpp"

namespace korv {

namespace {

/// Cuts the comment and leaves single blanks only, none of them at the end.
void clean_line(std::string& line) {
    const std::size_t length = std::min(line.find('#'), line.size());
    char* const text = line.data();
    std::size_t kept = 0;
    bool after_blank = false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const bool blank = (c == ' ') | (c == '\t') | (c == '\r') | (c == '\0');
        text[kept] = blank ? ' ' : c;
        kept += !(blank & after_blank);
        after_blank = blank;
    }
    line.resize(kept - after_blank);
}

/// Turns the locus separator into blanks in the lines of one data block.
class SeparatorRemover {
public:
    SeparatorRemover(DataBlock block, char separator, bool genotypic)
        : block_(block), separator_(separator), genotypic_(genotypic) {}

    void apply(std::string& line) {
        if (block_ == DataBlock::other || separator_ == no_separator || separator_ == ' ') return;
        if (line.find_first_not_of(" {") == std::string::npos) return;
        bool quoted = false;
        for (std::size_t i = start_of_alleles(line); i < line.size(); ++i) {
            quoted ^= line[i] == '"';
            if (!quoted && line[i] == separator_) line[i] = ' ';
        }
        clean_line(line);
        second_gamete_ = genotypic_ && block_ == DataBlock::sample_data && !second_gamete_;
    }

private:
    /// An identifier or a count may hold the separator ("ind-1", "0.25"), unless it is what separates them.
    std::size_t start_of_alleles(std::string_view line) const {
        const int leading_fields = second_gamete_ ? 0 : block_ == DataBlock::sample_data ? 2 : 1;
        std::string_view rest = line;
        for (int i = 0; i < leading_fields; ++i) {
            const std::string_view field = pop_field(rest);
            const bool is_count = i == 1;
            if (field.empty() || field.back() == separator_ || (is_count && !parse_double(field))) return 0;
        }
        return leading_fields == 1 && rest.empty() ? 0 : line.size() - rest.size();
    }

    DataBlock block_;
    char separator_;
    bool genotypic_;
    bool second_gamete_ = false;
};

/// The cleaned lines of `content`, each passed through `finish`, and one empty line after them.
template <class Finish>
std::string clean_lines(std::string_view content, Finish finish) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (content.starts_with(byte_order_mark)) content.remove_prefix(byte_order_mark.size());
    std::string cleaned;
    cleaned.reserve(content.size() + 32);
    std::string line;
    for (LineSource source(content); source.next();) {
        line = source.line();
        clean_line(line);
        finish(line);
        cleaned.append(line).push_back('\n');
    }
    cleaned.push_back('\n');
    return cleaned;
}

DataBlock block_opened_by(std::string_view keys) {
    if (contains(keys, "EXTERN")) return DataBlock::other;
    if (mentions(keys, "SAMPLEDATA")) return DataBlock::sample_data;
    const bool list =
        mentions(keys, "HAPLLIST") && !mentions(keys, "HAPLLISTNAME") && !mentions(keys, "USEDHAPLLIST");
    return list ? DataBlock::haplotype_list : DataBlock::other;
}

}  // namespace

std::optional<char> named_separator(std::string_view line) {
    if (mentions(line, "TAB") || mentions(line, "WHITESPACE")) return ' ';
    if (mentions(line, "NONE") || mentions(line, "\\0")) return no_separator;
    const QuotedText value = quoted_text(line);
    if (value && value.text == " ") return ' ';
    std::string characters(value.text);
    std::erase(characters, ' ');
    if (characters.size() != 1) return {};
    return characters.front();
}

std::optional<ProjectText> ProjectText::load(const std::string& path) {
    const std::optional<std::string> content = read_file(path);
    if (!content) return {};
    return ProjectText(*content, path);
}

ProjectText::ProjectText(std::string_view content, std::string path) : path_(std::move(path)) {
    std::optional<SeparatorRemover> open_block;
    text_ = clean_lines(content, [&](std::string& line) {
        ++line_count_;
        if (open_block) {
            open_block->apply(line);
            if (contains(line, '}')) open_block.reset();
            return;
        }
        const std::string keys = outside_quotes(line);
        if (mentions(keys, "GENOTYPICDATA")) {
            const double value = parse_double(trim(get_value(line))).value_or(0.0);
            genotypic_ = value >= 1.0 && value < 2.0;
        } else if (mentions(keys, "LOCUSSEPARATOR") && contains(keys, '=')) {
            // A line that names no separator stays, so that the reader can say what is wrong with it.
            const std::optional<char> separator = named_separator(line);
            separator_ = separator.value_or(' ');
            if (separator && separator_ != no_separator) line = "LocusSeparator=WHITESPACE";
        } else if (const DataBlock block = block_opened_by(keys); block != DataBlock::other) {
            open_block.emplace(block, separator_, genotypic_);
        }
    });
    text_.push_back('\n');
}

std::string ProjectText::resolve_path(std::string_view name) const {
    const std::string folder = name.starts_with('/') || contains(name, ':') ? "" : keep_directory(path_);
    const std::string as_written = folder + std::string(name);
    return !contains(name, '\\') || is_readable(as_written) ? as_written : folder + backslash_to_slash(name);
}

std::optional<std::string> ProjectText::read_external(std::string_view name, DataBlock block) const {
    const std::optional<std::string> content = read_file(resolve_path(name));
    if (!content) return {};
    SeparatorRemover remover(block, separator_, genotypic_);
    return clean_lines(*content, [&](std::string& line) { remover.apply(line); });
}

}  // namespace korv
