#include "settings/summary_files.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/files.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"

namespace korv {
namespace {

struct Table {
    std::string_view file_name;
    std::string_view keyword;
    bool has_banner;
    std::string_view heading;
    OutputFile::Mode mode = OutputFile::Mode::append;
};

constexpr bool with_banner = true;
constexpr bool no_banner = false;

// In the order of SummaryFile. Users' scripts rely on the headings as they are.
constexpr Table tables[] = {
    {"gen_div.sum", "_GENE_DIVERSITY_", with_banner,
     "Gene diversity indices:\n"
     "file_name\tpop_name\tnb_gene_copies\tnb_haplotypes\t[orig_nb_haplotypes]\tnum_loci\t"
     "_nb_usable_loci\t_nb_pol_sites\tgene_diversity\n"},
    {"nucl_comp.sum", "_NUCLEOTIDE_COMPOSITION_", with_banner,
     "Nucleotide composition\n"
     "file_name\tpop_name\tC\tT\tA\tG\tsum(CTAG)\n"},
    {"mold_div.sum", "_MOLECULAR_DIVERSITY_", with_banner,
     "Molecular diversity indices\n"
     "file_name\tpop_name\tindel_w\tts_w\ttv_w\tmiss_lev\t#ts_s\t#tv_s\t#subs_s\t#del_s\t#pol_s\t"
     "#nucl_s\t#usa_loci\tdist_met\tgamma_a\tmol_div\tnucl_div\n"},
    {"mismatch.sum", "_MISMATCH_", with_banner,
     "Mismatch distribution\n"
     "file_name\tpop_name\tDistance\tgamma_a\tmean\tvariance\ttheta0\ttau\t"
     "Mismatch distribution starting from the zero difference class\n"},
    {"mismatch_sp3.sum", "_MISMATCH_", with_banner,
     "Mismatch distribution\n"
     "file_name\tpop_name\tDistance\tgamma_a\tmean\tvariance\ttau\ttheta\tM\t"
     "Mismatch distribution starting from the zero difference class\n"},
    {"mismatch_sp4.sum", "_MISMATCH_", with_banner,
     "Mismatch distribution\n"
     "file_name\tpop_name\tDistance\tgamma_a\tmean\tvariance\ttheta0\ttau\ttheta\tM\t"
     "Mismatch distribution starting from the zero difference class\n"},
    {"only_mismatch_sp.txt", "_MISMATCH_", no_banner, "Mismatch distributions\n", OutputFile::Mode::rewrite},
    {"theta.sum", "_THETA_", with_banner, "\tfile_name\n"},
    {"link_dis.sum", "_LINKAGE_DISEQUILIBRIUM_", with_banner,
     "Linkage disequilibrium indices\n"
     "alpha_lev\ty\t#usable_loci\n"},
    {"l_d_pro.sum", "_LINKAGE_DISEQUILIBRIUM_", with_banner,
     "Linkage disequilibrium probabilities\n"
     "file_name\tpop_name\tloc_1\tloc_2\t#resampl\tl_d_proba\ts.d.\n"},
    {"l_d_proIBD.sum", "_LINKAGE_DISEQUILIBRIUM_", with_banner,
     "Linkage disequilibrium likelihood ration test with inbreeding\n"
     "file_name\tpop_name\tComp_inbreeding \tlnLHoodLDf \tf_coeff_LD \tlnLHoodLEf \tf_coeff_LE\tChi2f \t"
     "df \tP_Chi2f\tComp_inbreeding \tlnLHoodLDf \tf_coeff_LD \tlnLHoodLE \tf_coeff_LE\tChi2 \tdf \t"
     "P_Chi2\t\tP_Chi2_resamp\tnum_boot\n"},
    {"l_d_val.sum", "_LINKAGE_DISEQUILIBRIUM_", with_banner,
     "Linkage disequilibrium values\n"
     "file_name\tpop_name\tloc_1\tloc_2\tD\tDprime\tD_hedrick\tR\tR2\tR2_hedrick\n"},
    {"hw.sum", "_HARDY_WEINBERG_", with_banner, "Hardy-Weinberg equilibrium indices\tfile_name\tpop_name\n"},
    {"tajima.sum", "_TAJIMA_", with_banner,
     "Tajima's D indices:\n"
     "file_name\tpop_name\tnum gene copies\tnum polym sites\ttheta_S\ttheta_pi\tTajima's D\t"
     "P-value beta approx.\tP-value simul.\tProb(Simulated D <= 0)\tNum. simulations\n"},
    {"fu_fs.sum", "_FU_FS_", with_banner,
     "file_name\tpop_name\tNo. of Genes copies\tNo. of Haplotypes\tTheta\tFs\tProb(sim_Fs <=obs_Fs)\t"
     "P( Fs <= 0\tNo. Simulations\n"},
    {"ewens.sum", "_EWENS_WATTERSON_", with_banner,
     "Ewens-Watterson neutrality test indices\n"
     "file_name\tpop_name\tnb_genes\t[nb_orig_hapl]\tnb_#all\tobs_F\texp_F\tp_Ewens_Watt\t"
     "p_exact_Slatkin\n"},
    {"chakra.sum", "_CHAKRABORTY_", with_banner,
     "Chakraborty's neutrality test indices\n"
     "file_name\tpop_name\tnb_genes\tnb_haplotypes\thomozygosity\texp_k(hom)\tp_k_all\tp_>=k_all\n"},
    {"pairdist.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"FSTdist.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"VCompdist.sum", "_PAIRWISE_DIST_", with_banner, "\n"},
    {"pairdiff.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"tau_uneq.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"coanst_c.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"slatkin.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"NM_value.sum", "_PAIRWISE_DIST_", with_banner, "\tfile_name\n"},
    {"amovares.sum", "_AMOVA_RES_", no_banner,
     "\nAMOVA computations ...\n"
     "file_name\n"},
    {"selectionDetection.sum", "_DETECT_SELECTION_", no_banner,
     "\nDetection of loci under selection:\n"
     "fileName\tnumSims\tNumTestedLoci\tnumLowFSTLociBelow_1e-3\tnumLowFSTLociBelow_5e-3\t"
     "numLowFSTLociBelow_1e-2\tnumLowFSTLociBelow_2.5e-2\tnumLociBelow_5e-2\tnumHighFCTLociBelow_1e-3\t"
     "numHighFCTLociBelow_5e-3\tnumHighFCTLociBelow_1e-2\tnumHighFCTLociBelow_2.5e-2\t"
     "numHighFCTLociBelow_5e-2\tnumLowFCTLociBelow_1e-3\tnumLowFCTLociBelow_5e-3\t"
     "numLowFCTLociBelow_1e-2\tnumLowFCTLociBelow_2.5e-2\tnumLociBelow_5e-2\tnumHighFCTLociBelow_1e-3\t"
     "numHighFCTLociBelow_5e-3\tnumHighFCTLociBelow_1e-2\tnumHighFCTLociBelow_2.5e-2\t"
     "numHighFCTLociBelow_5e-2\n"},
    {"allele_freqs.sum", "_ALLELE_FREQS_", with_banner,
     "Allele frequencies\n"
     "file_name\n"
     "Population 1 id\tFreq. all. 1\tFreq. all. 2\t...\tPopulation 2 id\tFreq. all. 1\tFreq. all. 2\t"
     "...\n"},
};
static_assert(std::size(tables) == static_cast<std::size_t>(SummaryFile::allele_freqs) + 1);

std::array<std::optional<OutputFile>, std::size(tables)> batch_summary_streams;

}  // namespace

SummaryRequest read_global_flags() {
    const std::string content = read_file("glbstreams.txt").value_or("");
    std::string_view text = content;
    SummaryRequest request;
    request.summary_file_prefix = pop_line(text);
    while (!text.empty()) request.keywords.emplace_back(pop_line(text));
    return request;
}

void initialize_korvanel_global_objects(const SummaryRequest& request) {
    close_global_streams();
    for (std::size_t i = 0; i < std::size(tables); ++i) {
        const Table& table = tables[i];
        if (std::ranges::find(request.keywords, table.keyword) == request.keywords.end()) continue;
        const std::string path = request.summary_file_prefix + std::string(table.file_name);
        std::ostream& out = batch_summary_streams[i].emplace(path, table.mode);
        if (table.has_banner) out << "\n\n" << rule('-', 67) << "\nKorvanel batch run summary file\"\n";
        out << table.heading;
    }
}

std::ostream* summary_stream(SummaryFile file) {
    auto& stream = batch_summary_streams[static_cast<std::size_t>(file)];
    return stream ? &*stream : nullptr;
}

bool close_global_streams() {
    bool all_written = true;
    for (auto& stream : batch_summary_streams) {
        if (stream && !stream->finish()) all_written = false;
        stream.reset();
    }
    return all_written;
}

}  // namespace korv
