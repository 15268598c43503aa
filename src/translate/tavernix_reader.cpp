#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/conversions.hpp"
#include "core/files.hpp"
#include "core/text.hpp"
#include "format/project_text.hpp"
#include "translate/foreign_text.hpp"
#include "translate/formats.hpp"

namespace korv {
namespace {

using Group = std::vector<std::string>;

struct DataFile {
    std::string path;  ///< as last tried
    std::optional<std::string> content;
};

/// Tries the name as it is, then in the working folder.
DataFile open_data_file(const Import& job, const std::string& name) {
    const std::string path = is_readable(name) ? name : job.request.core_folder + name;
    job.files_in_use.add(path);
    return {path, read_file(path)};
}

/// The name under which the translated project, wherever it is put, finds the file.
std::string extern_name(const Import& job, const std::string& path) {
    const ProjectText output("", job.request.output_file);
    if (FileSet::same_file(output.resolve_path(path), path)) return path;
    std::error_code error;
    return std::filesystem::absolute(path, error).generic_string();
}

bool convert_matrix(const Import& job) {
    const DataFile file = open_data_file(job, job.request.tavernix_matrix_file);
    std::string_view rows = file.content ? std::string_view(*file.content) : "";
    const std::string_view labels = pop_line(rows);
    const std::size_t size = split_items(labels).size();
    if (file.content && size == 0) return true;  // as exported from a project without a matrix

    job.out << "\t\t[[DistanceMatrix]] \n\t\t     MatrixName=\"Generic Distmat\"\n\t\t     MatrixSize="
            << size << "\n\t\t     LabelPosition=LINE \n\t\t     MatrixData=";
    const std::string name = extern_name(job, file.path);
    if (quotable(name) == name && block_text(labels) == labels) {
        job.out << "EXTERN \"" << name << "\"\n\n";
    } else {
        // A project could not name the file, or not read its labels.
        job.out << "{\n" << block_text(labels) << '\n' << rows << "\n}\n\n";
    }
    return file.content || job.fail("Distance matrix " + file.path + " not found");
}

/// The identifier is made safe; comments stay comments.
std::string data_line(std::string_view line) {
    std::string_view rest = line;
    if (pop_word(rest) == "#") return std::string(line);
    const std::size_t identifier_end = line.size() - rest.size();
    if (!parse_double(before(pop_word(rest), '#'))) return std::string(line);
    return block_text(line.substr(0, identifier_end)).append(line.substr(identifier_end));
}

bool convert_population(const Import& job, const std::string& name) {
    const DataFile file = open_data_file(job, name + ".pop");
    if (!file.content) {
        job.out << "****ERROR**** Population " << file.path << " not found\n}\n\n";
        return job.fail("Population " + file.path + " not found");
    }
    std::string_view text = *file.content;
    std::string_view head = pop_line(text);
    job.out << "# " << head << "\n\t\t SampleName=\"" << block_text(name) << "\"\n\t\t SampleSize=";
    job.out << string_to_int(pop_word(head)) << "\n\t\t SampleData={\n";
    while (!text.empty()) job.out << data_line(pop_line(text)) << '\n';
    job.out << "}\n\n";
    return true;
}

void write_structure(std::ostream& out, const std::vector<Group>& groups, int declared_groups) {
    out << "     [[Structure]]\n     \tStructureName=\"Generic structure\"\n     \tNbGroups="
        << declared_groups << "\n     \tIndividualLevel=0\n\t\tGroup={\n";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) out << "}\n \t\tGroup={\n";
        for (const std::string& name : groups[i]) out << '"' << block_text(name) << "\"\n";
    }
    out << "}\n\n";
}

}  // namespace

bool read_tavernix(const Import& job) {
    std::string_view text = job.text;
    std::string title(pop_line(text));
    const int declared_groups = string_to_int(title.substr(0, title.find_first_of(" \t")));
    std::erase(title, '"');
    std::vector<Group> groups;
    std::size_t num_samples = 0;
    for (std::string_view line = pop_line(text); !line.empty(); line = pop_line(text)) {
        Group& group = groups.emplace_back();
        for (const std::string_view name : split_items(line))
            group.push_back(job.request.tavernix_sample_prefix + std::string(name));
        num_samples += group.size();
    }

    job.out << "[Profile]\n\t Title=\"" << quotable(title) << "\"\n\t NbSamples=" << num_samples
            << "\n\t GenotypicData=0\n\t DataType=FREQUENCY\n\t LocusSeparator=NONE\n\n\n[Data]\n\n";
    bool complete = convert_matrix(job);
    job.out << "\t [[Samples]]\n";
    for (const Group& group : groups) {
        for (const std::string& name : group) complete &= convert_population(job, name);
    }
    write_structure(job.out, groups, declared_groups);
    return complete;
}

}  // namespace korv
