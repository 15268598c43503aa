#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "format/project_reader.hpp"
#include "project/normalisation.hpp"
#include "project/verification.hpp"
#include "support/project_texts.hpp"

namespace korv::test {

/// A project read from a text, with everything that was logged while the object lives.
struct OpenedProject {
    explicit OpenedProject(std::string_view text, std::string path = "p.kvp")
        : read(newOpen(project, ProjectText(text, std::move(path)))) {}

    /// The steps between reading a project and analysing it.
    bool prepare() {
        convert_dna_upper(project);
        if (project.profile.sequence_data()) rm_separators(project);
        project.samples.set_allele_db(&project.allele_db);
        project.samples[0].make_all_blanks();
        project.samples.set_all_pseudo_hapl();
        if (!project.profile.GenotypicData) project.add_haplodef_alleles();
        return verify_data(project.samples, project.haplo_list);
    }

    /// The samples and groups in one line: "P(3) h1*2: A B h2*1: A C;{P;}".
    std::string data() const {
        std::ostringstream out;
        for (const Population& sample : project.samples) {
            out << sample.name << '(' << sample.sample_size << ')';
            for (const PHaploDef& entry : sample.haplotype_list) {
                out << ' ' << entry.haplodef->name << '*' << entry.count << ':' << entry.haplodef->definition;
            }
            for (const TPhenotype& entry : sample.phen_db) {
                out << ' ' << entry.name << '*' << entry.count << ':' << entry.gametes[0].text << " /"
                    << entry.gametes[1].text;
            }
            out << ';';
        }
        for (const TGroup& group : project.structure.Groups) {
            out << '{';
            for (const Population* sample : group) out << sample->name << ';';
            out << '}';
        }
        return out.str();
    }

    std::ostringstream log;
    MessageRedirection redirection{log};
    Project project;
    bool read;
};

}  // namespace korv::test
