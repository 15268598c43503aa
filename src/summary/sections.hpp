#pragma once

// The sections of the summary chapter, in their order. The caller decides which of them apply.

#include "report/document.hpp"
#include "settings/settings.hpp"
#include "summary/level.hpp"

namespace korv {

/// The basic properties and the tables that have one row for each locus.
void print_standard_tables(const SummaryLevel& level, const settings& options, Document& out);

void print_molecular_table(const SummaryLevel& level, const settings& options, Document& out);
void print_neutrality_table(const SummaryLevel& level, const settings& options, Document& out);
void print_mismatch_table(const SummaryLevel& level, const settings& options, Document& out);

}  // namespace korv
