#include "format/haplotype_list_reader.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "core/errors.hpp"
#include "format/sample_builder.hpp"

namespace korv {

namespace {

bool starts_another_section(std::string_view line) {
    constexpr std::array headers{"DISTANCEMATRIX", "[SAMPLES]", "[STRUCTURE]", "[MANTEL]"};
    return std::ranges::any_of(headers, [=](std::string_view header) { return mentions(line, header); });
}

bool read_haplotype(Haplo_DB& haplotypes, std::string_view line, int line_number,
                    const ProfileSettings& profile, std::optional<int>& list_loci) {
    constexpr auto reporter = "Population::NewReadHaplotypeList()";
    const std::string_view id = pop_field(line);
    if (id.empty()) return true;
    if (haplotypes.find(id)) {
        current_message_stream() << "\tHaplotype \"" << id << "\" listed on line " << line_number
                                 << " is already defined previously, aborting reading procedure...\n";
        return refuse("Haplo_DB::NewReadHaplotypeList()", Message::haplotype_already_defined);
    }
    std::string text = allele_text(line, profile.LocusSeparator);
    const int loci = count_loci(text, profile.LocusSeparator);
    if (!list_loci) list_loci = loci;
    if (loci != *list_loci) {
        current_message_stream() << "\tNumber of loci for haplotype \"" << id << "\" is different (" << loci
                                 << ") from that previously defined (" << *list_loci << ") on line "
                                 << line_number << '\n';
        return refuse(reporter, Message::phenotypes_differ_in_loci);
    }
    std::optional<std::string> definition = read_data(std::move(text), profile);
    if (!definition) {
        current_message_stream() << "\tUnable to read haplotype definition on line " << line_number
                                 << ", aborting reading procedure\n";
        return refuse(reporter, Message::unreadable_haplotype_data);
    }
    haplotypes.add(std::string(id), std::move(*definition));
    return true;
}

}  // namespace

bool NewReadHaplotypeList(Haplo_DB& haplotypes, LineSource& source, const ProfileSettings& profile,
                          bool external) {
    std::optional<int> list_loci;
    while (source.next() && !starts_another_section(source.line())) {
        const std::size_t brace = source.line().find('}');
        if (!read_haplotype(haplotypes, source.line().substr(0, brace), source.number(), profile,
                            list_loci)) {
            return false;
        }
        if (brace != std::string_view::npos) return true;
    }
    if (external) return true;
    current_message_stream()
        << "\tMissing closing brace in Haplotype definition list, aborting reading procedure\n";
    return refuse("Population::New_read_gametic_data()", Message::missing_sample_data_closing_brace);
}

}  // namespace korv
