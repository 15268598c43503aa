#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/paths.hpp"
#include "translate/formats.hpp"

// The population files and the matrix go into the current folder, under names that come from the data.

namespace korv {
namespace {

std::string population_file(const Samples& samples, int position) {
    return replace_path_separators(samples[0].name.substr(0, 5)) + std::to_string(position + 1) + ".pop";
}

void write_population(std::ostream& file, const Population& sample) {
    file << static_cast<std::int64_t>(sample.sample_size + 0.1) << ' ' << sample.name << '\n';
    for (const auto& [haplotype, count] : sample.haplotype_list)
        file << haplotype->name << "  " << count << '\n';
}

/// MatrixName can name any file, so it replaces only one that looks like an earlier export.
bool is_free_for_matrix(const std::string& name, const std::string& label_line) {
    std::error_code error;
    if (name.empty() || name.ends_with(".pop")) return false;
    if (!std::filesystem::exists(std::filesystem::symlink_status(name, error))) return true;
    return name.ends_with(".dis") || read_file(name).value_or("").starts_with(label_line);
}

std::string matrix_file(const Export& job, const std::string& label_line) {
    const std::string& matrix_name = job.project.user_dist_mat.MatrixName;
    const std::string wanted = replace_path_separators(strip_directory(matrix_name));
    std::string name = is_free_for_matrix(wanted, label_line) && !job.files_in_use.holds(wanted) &&
                               job.project.user_dist_mat.MatrixSize > 0
                           ? wanted
                           : "dist_mat.dis";
    for (int k = 1; job.files_in_use.holds(name); ++k) name = "dist_mat_" + std::to_string(k) + ".dis";
    if (name != matrix_name) current_message_stream() << "\t\tThe distance matrix goes into " << name << '\n';
    return name;
}

void write_matrix(const Export& job) {
    const DistMat& matrix = job.project.user_dist_mat;
    std::string label_line;
    for (const std::string& label : matrix.HaplLabels) label_line += label + ' ';
    label_line += '\n';
    job.further_file(matrix_file(job, label_line)) << label_line << static_cast<const TriMat&>(matrix);
}

void write_groups(std::ostream& out, const Project& project) {
    std::unordered_map<const Population*, int> numbers;
    for (int i = 0; i < project.samples.size(); ++i) numbers[&project.samples[i]] = i + 1;
    out << project.structure.NbGroups() << ' ' << project.profile.Title << '\n';
    for (const TGroup& group : project.structure.Groups) {
        for (const Population* sample : group) out << numbers[sample] << ' ';
        out << '\n';
    }
}

}  // namespace

bool write_tavernix(const Export& job) {
    const Samples& samples = job.project.samples;
    if (job.project.structure.NbGroups() == 0) {
        return job.refuse(
            "\tNo genetic structure has been defined, it makes therefore no sense to\n"
            " build a Tavernix file.\n");
    }
    if (job.project.profile.GenotypicData) {
        return job.refuse(
            "    Tavernix accepts only Haplotypic data format, the\n"
            "    source data file contained Genoytypic data\n");
    }
    for (int i = 0; i < samples.size(); ++i) {
        if (const std::string path = population_file(samples, i); job.files_in_use.holds(path))
            return job.refuse("    The population file " + path +
                              " would overwrite a file of this translation\n");
    }
    for (int i = 0; i < samples.size(); ++i)
        write_population(job.further_file(population_file(samples, i)), samples[i]);
    write_matrix(job);
    write_groups(job.out, job.project);
    return true;
}

}  // namespace korv
