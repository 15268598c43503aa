#include <algorithm>
#include <string>
#include <unordered_map>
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

struct Sequence {
    std::string name;
    std::string sites;
};

/// Without its quoted comments. A quote right after a closing one opens nothing.
std::string without_comments(std::string_view text) {
    std::string kept;
    while (!text.empty()) {
        const std::size_t opening = text.find('"');
        kept += text.substr(0, opening);
        const std::size_t closing = opening == text.npos ? opening : text.find('"', opening + 1);
        if (closing == text.npos) break;
        kept += columns(text, closing + 1, 1);
        text = columns(text, closing + 2);
    }
    return kept;
}

bool name_line_follows(std::string_view text) {
    return pop_filled_line(text).starts_with('#');
}

/// Takes the blocks of sequences off the text, which begins with a name line, and the blank line after them.
/// A name that is met again continues its sequence.
std::vector<Sequence> pop_sequences(std::string_view& text) {
    std::vector<Sequence> sequences;
    std::unordered_map<std::string_view, std::size_t> positions;
    UniqueNames names;
    std::size_t current = 0;
    while (name_line_follows(text)) {
        for (auto line = pop_filled_line(text); !is_blank_line(line); line = pop_line(text)) {
            if (line.starts_with('#')) {
                const std::string_view name = line.substr(1, line.find_first_of(" \t") - 1);
                const auto [entry, is_new] = positions.emplace(name, sequences.size());
                if (is_new) sequences.push_back({names.claim(identifier(name)), {}});
                current = entry->second;
                line.remove_prefix(1 + name.size());
            }
            sequences[current].sites +=
                block_text(without_comments(columns(line, line.find_first_not_of(" \t"))));
        }
    }
    return sequences;
}

bool is_distance_row(std::string_view line) {
    const std::vector<std::string_view> items = split_items(line);
    return !items.empty() &&
           std::ranges::all_of(items, [](auto item) { return parse_double(item).has_value(); });
}

/// Mega's rows begin with the second taxon and have no diagonal.
void write_matrix_section(std::ostream& out, const std::vector<Sequence>& sequences,
                          const std::vector<std::string_view>& rows) {
    out << "\t\t[[DistanceMatrix]] \n\t\t     MatrixName=\"Generic Distmat\"\n\t\t     MatrixSize="
        << sequences.size() << "\n\t\t     LabelPosition=LINE \n\t\t     MatrixData={ \n";
    for (const Sequence& sequence : sequences) out << sequence.name << ' ';
    out << "\n0.0\n";
    for (const std::string_view row : rows) out << block_text(row) << " 0.0\n";
    out << "}\n";
}

/// The row of the project's matrix for each taxon; empty when there is no matrix, or a taxon is not in it.
std::vector<int> matrix_rows(const Project& project, const std::vector<Taxon>& taxa) {
    const DistMat& matrix = project.user_dist_mat;
    if (matrix.MatrixSize == 0) return {};
    std::unordered_map<std::string_view, int> row_of;
    for (int row = 0; row < std::ssize(matrix.HaplLabels); ++row) row_of.emplace(matrix.HaplLabels[row], row);
    if (row_of.empty() && matrix.MatrixSize == project.haplo_list.size()) {
        for (int row = 0; row < matrix.MatrixSize; ++row) row_of.emplace(project.haplo_list[row].name, row);
    }
    std::vector<int> rows;
    for (const Taxon& taxon : taxa) {
        const auto entry = row_of.find(taxon.label);
        if (entry == row_of.end()) {
            current_message_stream()
                << "\t\tWarning: The distance matrix is left out, as it has no row for \"" << taxon.label
                << "\"\n";
            return {};
        }
        rows.push_back(entry->second);
    }
    return rows;
}

}  // namespace

bool read_mega(const Import& job) {
    constexpr std::string_view title_keyword = "TITLE";
    std::string_view text = job.text;
    std::ostream& out = job.out;
    out << "# A data file tranlated from " << pop_line(text) << "\n[Profile]\n";
    const std::string_view title = text.starts_with('#') ? "" : columns(pop_line(text), title_keyword.size());
    out << "\t Title= \" " << quotable(title) << " \"\n";
    while (!text.empty() && !text.starts_with('#')) {
        if (const std::string_view line = pop_line(text); !line.empty()) out << '#' << line << '\n';
    }

    const std::vector<Sequence> sequences = pop_sequences(text);
    std::string_view after_separator = text;
    std::string_view sample_name = pop_line(after_separator);
    if (is_distance_row(sample_name)) {
        sample_name = {};
    } else {
        text = after_separator;
    }
    std::vector<std::string_view> rows;
    for (auto row = pop_filled_line(text); !row.empty(); row = pop_filled_line(text)) rows.push_back(row);
    // Only FREQUENCY data may name haplotypes without defining them.
    const bool distances_only =
        !rows.empty() && std::ranges::all_of(sequences, [](const Sequence& s) { return s.sites.empty(); });

    out << "\t NbSamples=1\n\t GenotypicData=0\n\t DataType=" << (distances_only ? "FREQUENCY" : "STANDARD")
        << "\n\t MissingData=\"?\"\n\t LocusSeparator=NONE\n\n[Data]\n";
    if (!rows.empty()) write_matrix_section(out, sequences, rows);
    out << "\t [[Samples]]\n\t\t SampleName=\"" << quotable(sample_name)
        << "\"\n\t\t SampleSize=" << sequences.size() << "\n\t\t SampleData={\n";
    for (const auto& [name, sites] : sequences) out << name << " 1 " << sites << '\n';
    out << "       }\n\n";

    if (sequences.empty()) return job.fail("The file holds no sequence");
    return rows.empty() || rows.size() + 1 == sequences.size() ||
           job.fail("The " + std::to_string(rows.size()) +
                    " lines after the sequences are not the distances of " +
                    std::to_string(sequences.size()) + " taxa");
}

bool write_mega(const Export& job) {
    const Project& project = job.project;
    std::ostream& out = job.out;
    if (project.profile.LocusSeparator != no_separator) {
        return job.refuse(
            "  Impossible to write this data into MEGA format, because each\n"
            "  character is supposed to be a single allele.\n");
    }
    job.warn_if_without_loci();
    out << "#mega\nTITLE:" << project.profile.Title << '\n';
    write_taxa_notes(out, project, "MEGA");
    out << '\n';
    const std::vector<Taxon> taxa = list_taxa(project);
    UniqueNames names;
    for (const Taxon& taxon : taxa)
        out << '#' << names.claim(std::string(taxon.label) + taxon.suffix) << "  " << taxon.sequence << '\n';
    out << "\n\n";

    const std::vector<int> rows = matrix_rows(project, taxa);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j)
            out << fixed(project.user_dist_mat.distance(rows[i], rows[j]), 5, 3) << "  ";
        out << '\n';
    }
    return true;
}

}  // namespace korv
