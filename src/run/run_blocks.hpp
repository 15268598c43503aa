#pragma once

// The blocks that frame the analyses of a run in its result document.

#include <string>
#include <string_view>

#include "project/profile.hpp"
#include "report/document.hpp"
#include "settings/settings.hpp"

namespace korv {

/// The local date and time, as "13/12/26 at 11:28:50".
std::string time_stamp();

/// Opens the run's folder of the tree. This block and the last also go to the log.
void print_run_block(Document& document, int run_number, std::string_view stamp);

void print_project_information(Document& document, const ProfileSettings& profile);
void print_settings_block(Document& document, const settings& options);
void print_end_block(Document& document, int run_number, std::string_view stamp, long long milliseconds);

}  // namespace korv
