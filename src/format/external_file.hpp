#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/messages.hpp"
#include "format/line_source.hpp"
#include "format/project_text.hpp"

namespace korv {

/// What an EXTERN file holds, and how the log speaks of it.
struct ExternalKind {
    std::string_view keyword;
    std::string_view content;
    DataBlock block;
    Message cannot_open;
};

constexpr ExternalKind external_haplotype_list{"Extern haplotype list", "haplotype list",
                                               DataBlock::haplotype_list,
                                               Message::cannot_open_haplotype_file};
constexpr ExternalKind external_matrix{"Extern Distance Matrix ", "Distance Matrix", DataBlock::other,
                                       Message::unreadable_external_matrix};

/// The cleaned text of the file that the current line names. A fault is logged under `reporter`.
std::optional<std::string> open_external(const ExternalKind& kind, const LineSource& source,
                                         const ProjectText& file, std::string_view reporter);

}  // namespace korv
