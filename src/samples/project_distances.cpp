#include "samples/project_distances.hpp"

#include <functional>
#include <utility>

#include "core/errors.hpp"
#include "core/files.hpp"
#include "core/number_format.hpp"
#include "samples/make_sample.hpp"
#include "samples/sequence_distance.hpp"
#include "stats/allele_size.hpp"

namespace korv {
namespace {

/// A sample that holds every haplotype of the project with its project-wide count.
std::unique_ptr<TypedSample> whole_list_sample(Project& project, DataType type) {
    Population data;
    data.name = project.profile.Title;
    data.allele_db = &project.allele_db;
    data.profile = project.profile;
    data.profile.DataType = type;
    data.profile.GenotypicData = false;
    data.haplotype_transf(project.haplo_list);
    return make_sample(std::move(data));
}

void list_loci(const TypedSample& sample, bool usable, std::ostream& out) {
    constexpr int loci_per_line = 15;
    int listed = 0;
    for (std::size_t locus = 0; locus < sample.locus_usable.size(); ++locus) {
        if ((sample.locus_usable[locus] != 0) != usable) continue;
        out << padded(locus + 1, 4) << "  ";
        if (++listed % loci_per_line == 0) out << '\n';
    }
    if (listed == 0) out << "NONE";
}

void print_usable_loci(const TypedSample& sample, std::ostream& out) {
    out << "\nNumber of usable loci for distance computation : " << sample.num_usable_loci
        << "\nAllowed level of missing data                  : " << current(sample.allowed_missing)
        << "\n\nList of usable loci :\n"
        << rule('-', 21) << '\n';
    list_loci(sample, true, out);
    out << "\n\nList of loci with too much missing data :\n" << rule('-', 41) << "\n\n";
    list_loci(sample, false, out);
    out << "\n\n";
}

void write_missing_data_file(const TypedSample& sample, const settings& options) {
    OutputFile file(options.beside_results("MissDataPerLocus.txt"));
    file << "Locus#\tFreq. missing data\n";
    for (std::size_t locus = 0; locus < sample.locus_missing.size(); ++locus) {
        file << locus + 1 << '\t' << general(sample.locus_missing[locus]) << '\n';
    }
}

/// Without a model, the distances are those of conventional F-statistics.
std::optional<TriMat> measure(TypedSample& sample, std::optional<DistanceModel> model,
                              const settings& options, std::ostream& results) {
    sample.check_data();
    if (!sample.setup_haplotype_comparison(options, results)) return std::nullopt;
    if (!model) return sample.compute_dist_mat_for_conventional_FST();
    auto matrix = sample.compute_distance_matrix(*model, false, results);
    if (!matrix) return std::nullopt;
    return std::move(matrix->distances);
}

std::optional<DistMat> project_matrix(Project& project, DataType type, std::optional<DistanceModel> model,
                                      std::ostream& results) {
    const settings& options = project.calc_settings;
    DistMat matrix;
    if (type == DataType::frequency && !model && !project.haplo_list.empty()) {
        matrix.make_uniform(project.haplo_list.size());
    } else {
        const std::unique_ptr<TypedSample> sample = whole_list_sample(project, type);
        std::optional<TriMat> distances = measure(*sample, model, options, results);
        if (!distances) {
            global_errors.report(Severity::error, "Project::calc_dist_matrix()",
                                 Message::cannot_compute_distance_matrix);
            return std::nullopt;
        }
        matrix.MatrixSize = distances->dim();
        static_cast<TriMat&>(matrix) = std::move(*distances);
        if (options.amova_selected() || options.has(Task::pairwise_fst)) {
            print_usable_loci(*sample, results);
            write_missing_data_file(*sample, options);
        }
    }
    matrix.MatrixName = project.user_dist_mat.MatrixName;
    for (const HaploDef& haplotype : project.haplo_list) matrix.HaplLabels.push_back(haplotype.name);
    return matrix;
}

DistanceModel amova_model(const Project& project) {
    const settings& options = project.calc_settings;
    return distance_model(project.profile.DataType, options.DistanceMethodAMOVA, options.GammaAValueAMOVA);
}

/// The distance between two different alleles, given by their names.
std::function<double(const std::string&, const std::string&)> allele_distance(const Project& project) {
    const ProfileSettings& profile = project.profile;
    const bool molecular = !project.calc_settings.ComputeConventionalFST;
    if (molecular && profile.sequence_data()) {
        const bool dna = profile.DataType == DataType::dna;
        const Alphabet states = dna ? dna_alphabet(profile.MissingData) : rflp_alphabet(profile.MissingData);
        const SequenceDistance formula({}, dna ? dna_weights(project.calc_settings) : SiteWeights{}, {});
        return [=](const std::string& a, const std::string& b) {
            const auto state = [&](unsigned char character) { return states[character]; };
            return *formula.distance(compare_states(state(a[0]), state(b[0])));
        };
    }
    if (molecular && amova_model(project).metric == Metric::squared_sizes) {
        return [](const std::string& a, const std::string& b) {
            const double difference = static_cast<double>(allele_size(a)) - allele_size(b);
            return difference * difference;
        };
    }
    return [](const std::string&, const std::string&) { return 1.0; };
}

}  // namespace

std::optional<DistMat> calc_dist_matrix(Project& project, std::ostream& results) {
    std::optional<DistanceModel> model;
    if (!project.calc_settings.ComputeConventionalFST) model = amova_model(project);
    return project_matrix(project, project.profile.DataType, model, results);
}

std::optional<DistMat> calc_allele_difference_matrix(Project& project, std::ostream& results) {
    return project_matrix(project, DataType::standard, DistanceModel{}, results);
}

TriMat calc_dist_matrix(const Project& project, std::span<const std::string> alleles) {
    const auto distance = allele_distance(project);
    TriMat matrix(static_cast<int>(alleles.size()));
    for (int i = 1; i < matrix.dim(); ++i) {
        for (int j = 0; j < i; ++j) matrix(i, j) = distance(alleles[i], alleles[j]);
    }
    return matrix;
}

TriMat calc_dist_matrix(const Project& project, int locus, std::span<const AlleleCode> alleles) {
    std::vector<std::string> names;
    for (const AlleleCode allele : alleles) names.push_back(project.allele_db.name(locus, allele));
    return calc_dist_matrix(project, names);
}

}  // namespace korv
