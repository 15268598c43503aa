#include "translate/formats.hpp"

#include "core/errors.hpp"

namespace korv {

bool Import::fail(std::string_view reason) const {
    current_message_stream() << "\n\t\t" << reason << '\n';
    return false;
}

bool Export::refuse(std::string_view reason) const {
    current_message_stream() << reason;
    return false;
}

void Export::warn_if_without_loci() const {
    if (project.allele_db.num_loci() > 0) return;
    current_message_stream()
        << "\t\tWarning: The project defines no loci, so the output holds names but no alleles\n";
}

}  // namespace korv
