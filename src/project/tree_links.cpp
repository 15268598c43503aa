#include "project/tree_links.hpp"

namespace korv {

void write_tree_link(Document& document, int level, const Population& sample, std::string_view kind) {
    const std::string suffix = std::string("_").append(kind) + std::to_string(sample.sample_index);
    document.add_result_link(level, suffix, sample.name);
}

void add_comp_sum_link(Document& document, int level, const Samples& samples, std::string_view name,
                       std::string_view label) {
    const std::string suffix = std::string(samples.group_level ? "_gr_comp_sum_" : "_comp_sum_").append(name);
    document.add_result_link(level, suffix, label);
}

std::string level_suffix(const Samples& samples, std::string_view name) {
    return std::string(samples.group_level ? "_gr_" : "_pop_").append(name);
}

}  // namespace korv
