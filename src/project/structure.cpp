#include "project/structure.hpp"

#include "core/errors.hpp"
#include "report/document.hpp"

namespace korv {

int Structure::NbGroupedSamples() const {
    std::size_t total = 0;
    for (const TGroup& group : Groups) total += group.size();
    return static_cast<int>(total);
}

bool IsAmovaStructure(const Structure& structure) {
    const int samples = structure.NbGroupedSamples();
    const int groups = structure.NbGroups();
    bool fit = true;
    const auto note_fault = [&](Message reason) {
        global_errors.report(Severity::warning, "Project::IsAmovaStructure()", reason);
        fit = false;
    };
    if (samples == 0) note_fault(Message::no_samples);
    if (groups == 0) note_fault(Message::no_groups);
    if (samples == groups && samples != 1) note_fault(Message::one_population_per_group);
    return fit;
}

void write_section(std::ostream& out, const Structure& structure) {
    if (structure.Groups.empty()) return;
    out << "\n\t[[Structure]]\n\n"
        << "\t\tStructureName = \"" << structure.StructureName << "\"\n"
        << "\t\tNbGroups = " << structure.NbGroups() << '\n';
    for (int g = 0; g < structure.NbGroups(); ++g) {
        out << "\t#Group" << g + 1 << "\n\t\tGroup={\n\t\t";
        for (const Population* sample : structure.Groups[g]) out << '"' << sample->name << "\"\n\t\t";
        out << "}\n\n";
    }
}

void print_amova_header(Document& document, const Structure& structure) {
    document << '\n'
             << boxed("  AMOVA ANALYSIS", '=', 65) << '\n'
             << '\n'
             << boxed("Genetic structure to test :", '-', 27) << '\n'
             << "No. of Groups = " << structure.NbGroups() << "\n\n";
    write_section(document.escaping(), structure);
    document << rule('-', 27) << "\n\n";
}

}  // namespace korv
