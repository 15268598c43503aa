#include "samples/redundant_haplotypes.hpp"

#include <numeric>

#include "core/errors.hpp"
#include "project/tree_links.hpp"
#include "samples/project_distances.hpp"
#include "stats/shared_haplotypes.hpp"

namespace korv {
namespace {

void print_shared_among_samples(const Samples& samples, const DistMat& distances, Document& out) {
    out.add_result_folder(2, "_shared haplotypes", "Shared haplotypes");
    out << '\n' << boxed("== Checking for haplotypes shared among populations:", '=', 66);
    for (const Population& sample : samples) {
        write_tree_link(out, 2, sample, "gr_shared");
        out << rule('=', 69) << "\n== Population : " << escaped(sample.name) << '\n' << rule('=', 15) << '\n';
        for (const Population& other : samples) print_shared_haplotypes(sample, other, distances, out);
        out << '\n' << rule('-', 69) << "\n\n";
    }
}

}  // namespace

std::vector<int> redundancy_classes(const Haplo_DB& haplotypes, const DistMat& distances) {
    std::vector<int> ids;
    for (const HaploDef& haplotype : haplotypes) ids.push_back(haplotype.id);
    std::vector<int> classes(ids.size());
    std::iota(classes.begin(), classes.end(), 0);

    for (std::size_t i = 1; i < ids.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (distances.distance(ids[i], ids[j]) == 0.0) classes[ids[i]] = classes[ids[j]];
        }
    }
    for (std::size_t i = 1; i < ids.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (classes[ids[i]] != classes[ids[j]] || distances.distance(ids[i], ids[j]) == 0.0) continue;
            classes[ids[i]] = ids[i];
            classes[ids[j]] = ids[j];
        }
    }
    return classes;
}

bool eliminate_redond_haplodef(Project& project, Document& out) {
    const settings& options = project.calc_settings;
    Haplo_DB& haplotypes = project.haplo_list;
    const bool frequencies = project.profile.DataType == DataType::frequency;

    std::optional<DistMat> computed;
    if (!frequencies) {
        computed = calc_allele_difference_matrix(project, out);
        if (!computed) return false;
    } else if (options.ComputeDistanceMatrixAMOVA) {
        computed.emplace().make_uniform(haplotypes.size());
    }
    const DistMat& distances = computed ? *computed : project.user_dist_mat;
    if (!(computed ? haplotypes.associate_with2(distances) : haplotypes.associate_with1(distances))) {
        return refuse("Project::eliminate_redond_haplodef()", Message::haplotypes_incompatible_with_matrix);
    }
    if (distances.MatrixSize != haplotypes.size()) return false;

    current_message_stream() << "\t\t\tChecking haplotype redundancy from a computed distance matrix:\n";
    print_shared_among_samples(project.samples, distances, out);
    print_out_haplo_cl(project.samples, haplotypes, distances, out);
    if (options.InferHaplotypeDefinitionFromDistanceMatrix && !frequencies) {
        merge_redond_haplodefs(project.samples, distances, redundancy_classes(haplotypes, distances));
    }
    return true;
}

}  // namespace korv
