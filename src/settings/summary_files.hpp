#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace korv {

/// The tab-separated tables that collect rows from all projects of a batch, named after their files.
enum class SummaryFile {
    gen_div,
    nucl_comp,
    mold_div,
    mismatch,
    mismatch_sp3,
    mismatch_sp4,
    only_mismatch_sp,
    theta,
    link_dis,
    l_d_pro,
    l_d_proIBD,
    l_d_val,
    hw,
    tajima,
    fu_fs,
    ewens,
    chakra,
    pairdist,
    FSTdist,
    VCompdist,
    pairdiff,
    tau_uneq,
    coanst_c,
    slatkin,
    NM_value,
    amovares,
    selectionDetection,
    allele_freqs,
};

/// What glbstreams.txt asks for.
struct SummaryRequest {
    std::string summary_file_prefix;    ///< put before each file name; usually a folder
    std::vector<std::string> keywords;  ///< each switches on a group of tables, e.g. "_TAJIMA_"
};

/// Reads glbstreams.txt in the current folder; without that file no table is asked for.
SummaryRequest read_global_flags();

/// Opens the tables that are asked for and writes their opening blocks.
void initialize_korvanel_global_objects(const SummaryRequest& request);

/// The table's stream, or null when the batch does not keep that table.
std::ostream* summary_stream(SummaryFile file);

/// Closes the tables. One that could not be written to its end is reported, and the result is false.
bool close_global_streams();

}  // namespace korv
