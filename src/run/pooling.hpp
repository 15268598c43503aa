#pragma once

#include <cstdint>
#include <vector>

#include "project/project.hpp"

namespace korv {

/// While it lives, the project's samples are the pools of its groups, "Group1", "Group2"..., and its
/// structure is one group of them all. Afterwards the project is as it was, whatever the analyses did to its
/// settings.
class PooledGroups {
public:
    explicit PooledGroups(Project& project);
    ~PooledGroups();
    PooledGroups(const PooledGroups&) = delete;
    PooledGroups& operator=(const PooledGroups&) = delete;

    /// The structure from which the pools were made.
    const Structure& own_structure() const { return structure_; }

private:
    Project& project_;
    Samples samples_;
    Structure structure_;
    settings settings_;
    std::vector<std::int64_t> haplotype_counts_;
};

}  // namespace korv
