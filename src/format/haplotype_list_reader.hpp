#pragma once

#include "format/line_source.hpp"
#include "project/haplotypes.hpp"
#include "project/profile.hpp"

namespace korv {

/// Reads one haplotype from each line up to the closing brace, which an external file may leave out.
bool NewReadHaplotypeList(Haplo_DB& haplotypes, LineSource& source, const ProfileSettings& profile,
                          bool external);

}  // namespace korv
