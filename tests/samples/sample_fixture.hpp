#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "project/project.hpp"
#include "samples/make_sample.hpp"

namespace korv {

struct Entry {
    std::string text;
    int count = 1;
};

/// A project of one haplotypic sample whose haplotypes have been compared. The log is caught.
struct OneSample {
    OneSample(DataType type, const std::vector<Entry>& entries, const settings& options = {}) {
        project.calc_settings = options;
        project.profile.DataType = type;
        project.profile.LocusSeparator = project.profile.sequence_data() ? no_separator : ' ';
        Population data;
        data.profile = project.profile;
        data.allele_db = &project.allele_db;
        for (const auto& [text, count] : entries) {
            HaploDef& haplotype = project.haplo_list.add(std::to_string(project.haplo_list.size()), text);
            haplotype.count = count;
            data.haplotype_list.push_back({&haplotype, count});
        }
        data.make_all_blanks();
        project.add_haplodef_alleles();
        sample = static_cast<TypedSample*>(&project.samples.add(make_sample(std::move(data))));
        checked = sample->check_data();
        compared = sample->setup_haplotype_comparison(options, results);
    }

    HaplotypeDistances distances(int code, double gamma = 0.0) {
        const DistanceModel model = distance_model(project.profile.DataType, code, gamma);
        return sample->compute_distance_matrix(model, true, results).value();
    }

    bool logged(Message message) const { return log.str().find(message_text(message)) != std::string::npos; }

    std::ostringstream log;
    std::ostringstream results;
    MessageRedirection redirection{log};
    Project project;
    TypedSample* sample;
    bool checked;
    bool compared;
};

}  // namespace korv
