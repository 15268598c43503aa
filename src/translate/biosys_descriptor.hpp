#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace korv {

/// The values of Biosys's DATYP.
enum class BiosysKind { individuals = 1, counts, frequencies };

/// The columns of a Biosys record, which is an individual or the genotypes of one locus.
struct BiosysDescriptor {
    /// One line of the record: `groups` times the same fields.
    struct Line {
        int groups;
        int skip;
        int first_width;
        int second_width;
        int count_width;
    };

    int name_width = 0;
    int leading_blanks = 0;
    std::vector<Line> lines;

    std::int64_t total_groups() const;
};

/// Reads a Fortran format such as "(A7,3X,10(1X,A2,A2))"; nothing when it has not the shape of the kind.
std::optional<BiosysDescriptor> parse_descriptor(std::string_view text, BiosysKind kind);

/// Tells in comment lines how the descriptor was understood.
void write_descriptor_comments(std::ostream& out, const BiosysDescriptor& descriptor, BiosysKind kind,
                               int num_loci);

}  // namespace korv
