#pragma once

#include <optional>
#include <span>

#include "report/document.hpp"
#include "selection/scan_files.hpp"

namespace korv {

/// Tests each observed locus against the simulated ones, of which there is at least one, and writes the
/// result section, the file of observed values and the row of the batch table.
void report_scan(const Project& project, const ScanPlan& plan,
                 std::span<const std::optional<LocusStatistics>> observed,
                 std::span<const ScanRecord> simulated, Document& document);

}  // namespace korv
