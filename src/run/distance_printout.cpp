#include "run/distance_printout.hpp"

#include "project/tree_links.hpp"
#include "settings/settings_printout.hpp"
#include "stats/network_output.hpp"

namespace korv {
namespace {

std::string_view method_name(const Project& project) {
    const DataType type = project.profile.DataType;
    // Data without a choice of methods borrow the name of the plain count of differences between sequences.
    if (type == DataType::standard || type == DataType::frequency)
        return distance_method_name(DataType::dna, 0);
    return distance_method_name(type, project.calc_settings.DistanceMethodAMOVA);
}

void print_haplotype_list(const Project& project, Document& document) {
    document << "Corresponding list of Haplotypes: " << escaped(project.profile.Title) << "\n\n\n";
    const Section list(document, {"hapDistMatrixLabels"});
    document << "Ext_Id  \tFreq.\n";
    for (const HaploDef& haplotype : project.haplo_list) {
        document << escaped(haplotype.name) << '\t' << haplotype.count << '\t'
                 << escaped(haplotype.definition) << '\n';
    }
}

void print_matrix(const Project& project, const DistMat& distances, Document& document) {
    document.add_result_link(2, level_suffix(project.samples, "amova_dm"), "Euclidean distances");
    document << boxed("Matrix of Euclidian square distances used in the genetic structure section:", '-', 75)
             << '\n';
    document.cite(Method::haplotype_distances);
    document << "\nEuclidean square distance matrix used for AMOVA computations: "
             << escaped(project.profile.Title) << "\n\n     Distance method: " << method_name(project)
             << "\n\n";
    document << distances << "\n\n" << rule('=', 66) << "\n\n";
    print_haplotype_list(project, document);
    document << rule('=', 66) << "\n\n";
}

}  // namespace

void print_amova_dist_matrix(const Project& project, const DistMat& distances, Document& document) {
    if (project.calc_settings.PrintDistanceMatrix) print_matrix(project, distances, document);
    if (!project.calc_settings.PrintMinSpannNetworkGlob) return;
    if (!project.samples.group_level)
        document.add_result_link(2, "_pop_glob_spann", "Minimum Spanning Network");
    print_spanning_network(
        project.haplo_list, [&](int i, int j) { return distances.distance(i, j); }, document);
}

}  // namespace korv
