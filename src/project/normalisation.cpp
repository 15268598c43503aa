#include "project/normalisation.hpp"

#include <algorithm>

#include "core/errors.hpp"
#include "core/text.hpp"

namespace korv {

namespace {

template <class Change>
void change_data_texts(Project& project, std::string_view reporter, Change change) {
    for (HaploDef& haplotype : project.haplo_list) change(haplotype.definition);
    bool empty_sample = false;
    for (Population& sample : project.samples) {
        empty_sample |= sample.phen_db.empty() && sample.haplotype_list.empty();
        for (TPhenotype& phenotype : sample.phen_db) {
            for (Gamete& gamete : phenotype.gametes) change(gamete.text);
        }
    }
    if (empty_sample) global_errors.report(Severity::error, reporter, Message::population_without_data);
}

}  // namespace

void convert_dna_upper(Project& project) {
    if (project.profile.DataType != DataType::dna) return;
    const auto upper = [missing = project.profile.MissingData](char c) {
        return c == missing ? c : to_upper(c);
    };
    change_data_texts(project, "Samples::convert_dna_upper()",
                      [=](std::string& text) { std::ranges::transform(text, text.begin(), upper); });
}

void rm_separators(Project& project) {
    const auto separates = [separator = project.profile.LocusSeparator](char c) {
        return c == ' ' || c == '\t' || c == separator;
    };
    change_data_texts(project, "Samples::rm_separators()",
                      [=](std::string& text) { std::erase_if(text, separates); });
    project.profile.LocusSeparator = no_separator;
    project.samples.profile.LocusSeparator = no_separator;
    for (Population& sample : project.samples) sample.profile.LocusSeparator = no_separator;
}

}  // namespace korv
