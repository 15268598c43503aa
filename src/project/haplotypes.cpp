#include "project/haplotypes.hpp"

#include <algorithm>
#include <utility>

#include "core/errors.hpp"
#include "project/dist_mat.hpp"

namespace korv {

HaploDef& Haplo_DB::add(std::string name, std::string definition) {
    HaploDef& haplotype = haplotypes_.emplace_back();
    haplotype.name = std::move(name);
    haplotype.definition = std::move(definition);
    by_name_.emplace(haplotype.name, &haplotype);
    return haplotype;
}

HaploDef* Haplo_DB::find(std::string_view name) {
    const auto entry = by_name_.find(name);
    return entry == by_name_.end() ? nullptr : entry->second;
}

void Haplo_DB::truncate(int count) {
    for (; size() > count; haplotypes_.pop_back()) {
        const HaploDef& last = haplotypes_.back();
        if (find(last.name) == &last) by_name_.erase(last.name);
    }
}

bool Haplo_DB::associate_with1(const DistMat& matrix) {
    constexpr auto reporter = "Haplo_DB::associate_with1()";
    for (HaploDef& haplotype : haplotypes_) haplotype.id = -1;
    if (matrix.HaplLabels.empty()) return refuse(reporter, Message::no_matrix_labels, Severity::warning);
    int unmatched = 0;
    for (int row = 0; row < matrix.MatrixSize; ++row) {
        const std::string& label = matrix.HaplLabels[row];
        if (HaploDef* haplotype = find(label)) {
            haplotype->id = row;
            continue;
        }
        global_errors.report(Severity::warning, reporter, Message::matrix_haplotype_not_in_samples);
        current_message_stream() << "\tHaplotype \"" << label
                                 << "\" defined in the labels of the user-defined\n"
                                 << "\tdistance matrix was not found in any population sample\n";
        ++unmatched;
    }
    if (std::ranges::any_of(haplotypes_, [](const HaploDef& haplotype) { return haplotype.id < 0; })) {
        return refuse(reporter, Message::haplotype_without_matrix_label);
    }
    if (unmatched > 0) {
        current_message_stream() << "      During the association of the Distance matrix LABELS and \n"
                                 << "      the haplotype list, " << unmatched << " LABELS where found\n"
                                 << "      that did not correspond to any haplotype defined in the samples.\n"
                                 << "      To be sure that there is no error in the data input file\n"
                                 << "      check if all LABELS or Haplotype names are valid.\n";
    }
    return true;
}

bool Haplo_DB::associate_with2(const DistMat& matrix) {
    if (size() != matrix.MatrixSize && !matrix.uniform) {
        return refuse("Haplo_DB::associate_with2()", Message::invalid_distance_matrix_size);
    }
    for (int position = 0; position < size(); ++position) haplotypes_[position].id = position;
    return true;
}

}  // namespace korv
