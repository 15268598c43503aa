#include "report/citations.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace korv {
namespace {

struct Citation {
    std::string_view anchor;
    std::string_view text;
};

constexpr Citation citations[] = {
    {"Beaumont96", "Beaumont, M.A., and Nichols, R.A., 1996."},             // Proc. R. Soc. Lond. B 263:1619
    {"Chakraborty90", "Chakraborty, R., 1990."},                            // Am. J. Hum. Genet. 47:87
    {"Dempster77", "Dempster, A.P., Laird, N.M., and Rubin, D.B., 1977."},  // J. R. Stat. Soc. B 39:1
    {"Ewens72", "Ewens, W.J., 1972."},                                      // Theor. Popul. Biol. 3:87
    {"Excoffier92", "Excoffier, L., Smouse, P.E., and Quattro, J.M., 1992."},  // Genetics 131:479
    {"Excoffier95", "Excoffier, L., and Slatkin, M., 1995."},                  // Mol. Biol. Evol. 12:921
    {"Excoffier04", "Excoffier, L., 2004."},                                   // Mol. Ecol. 13:853
    {"Excoffier09", "Excoffier, L., Hofer, T., and Foll, M., 2009."},          // Heredity 103:285
    {"Fu97", "Fu, Y.-X., 1997."},                                              // Genetics 147:915
    {"Gaggiotti00", "Gaggiotti, O.E., and Excoffier, L., 2000."},              // Proc. R. Soc. Lond. B 267:81
    {"Goudet96", "Goudet, J., et al., 1996."},                                 // Genetics 144:1933
    {"Guo92", "Guo, S.W., and Thompson, E.A., 1992."},                         // Biometrics 48:361
    {"Harpending94", "Harpending, H.C., 1994."},                               // Hum. Biol. 66:591
    {"Hill74", "Hill, W.G., 1974."},                                           // Heredity 33:229
    {"Hudson90", "Hudson, R.R., 1990."},                                       // Oxf. Surv. Evol. Biol. 7:1
    {"Jin90", "Jin, L., and Nei, M., 1990."},                                  // Mol. Biol. Evol. 7:82
    {"Jukes69", "Jukes, T.H., and Cantor, C.R., 1969."},              // Mammalian Protein Metabolism 3:21
    {"Kimura80", "Kimura, M., 1980."},                                // J. Mol. Evol. 16:111
    {"Levene49", "Levene, H., 1949."},                                // Ann. Math. Stat. 20:91
    {"Lewontin60", "Lewontin, R.C., and Kojima, K., 1960."},          // Evolution 14:458
    {"Nei87", "Nei, M., 1987."},                                      // Molecular Evolutionary Genetics
    {"Paetkau95", "Paetkau, D., et al., 1995."},                      // Mol. Ecol. 4:347
    {"Prim57", "Prim, R.C., 1957."},                                  // Bell Syst. Tech. J. 36:1389
    {"QPH_Ref", "Excoffier, L., Laval, G., and Balding, D., 2003."},  // Hum. Genomics 1:7
    {"Raymond95", "Raymond, M., and Rousset, F., 1995."},             // Evolution 49:1280
    {"Reynolds83", "Reynolds, J., Weir, B.S., and Cockerham, C.C., 1983."},  // Genetics 105:767
    {"Rogers92", "Rogers, A.R., and Harpending, H., 1992."},                 // Mol. Biol. Evol. 9:552
    {"Rogers95", "Rogers, A.R., 1995."},                                     // Evolution 49:608
    {"Schneider99", "Schneider, S., and Excoffier, L., 1999."},              // Genetics 152:1079
    {"Slatkin94_exact", "Slatkin, M., 1994b."},                              // Genet. Res. 64:71
    {"Slatkin94_linkage", "Slatkin, M., 1994a."},                            // Genetics 137:331
    {"Slatkin95", "Slatkin, M., 1995."},                                     // Genetics 139:457
    {"Slatkin96_exact", "Slatkin, M., 1996."},                               // Genet. Res. 68:259
    {"Slatkin96_linkage", "Slatkin, M., and Excoffier, L., 1996."},          // Heredity 76:377
    {"Stewart77", "Stewart, F.M., 1977."},                                   // Genetics 86:482
    {"Tajima83", "Tajima, F., 1983."},                                       // Genetics 105:437
    {"Tajima84", "Tajima, F., and Nei, M., 1984."},                          // Mol. Biol. Evol. 1:269
    {"Tajima89", "Tajima, F., 1989."},                                       // Genetics 123:585
    {"Tamura92", "Tamura, K., 1992."},                                       // Mol. Biol. Evol. 9:678
    {"Tamura93", "Tamura, K., and Nei, M., 1993."},                          // Mol. Biol. Evol. 10:512
    {"Waser98", "Waser, P.M., and Strobeck, C., 1998."},                     // Trends Ecol. Evol. 13:43
    {"Watterson75", "Watterson, G.A., 1975."},                               // Theor. Popul. Biol. 7:256
    {"Watterson78", "Watterson, G.A., 1978."},                               // Genetics 88:405
    {"Weir84", "Weir, B.S., and Cockerham, C.C., 1984."},                    // Evolution 38:1358
    {"Weir96", "Weir, B.S., 1996."},                                         // Genetic Data Analysis II
    {"Zouros79", "Zouros, E., 1979."},                                       // Genetics 92:623
};

}  // namespace

std::span<const std::string_view> cited_anchors(Method method) {
    static const std::map<Method, std::vector<std::string_view>> literature = {
        {Method::standard_diversity, {"Nei87"}},
        {Method::molecular_diversity, {"Tajima83", "Nei87", "Zouros79", "Ewens72", "Watterson75"}},
        {Method::mismatch, {"Rogers92", "Harpending94", "Rogers95", "Schneider99", "Excoffier04"}},
        {Method::haplotype_frequencies, {"Hill74", "Dempster77", "Excoffier95", "Weir96", "QPH_Ref"}},
        {Method::em_algorithm, {"Excoffier95"}},
        {Method::qph_algorithm, {"QPH_Ref"}},
        {Method::linkage_disequilibrium, {"Slatkin94_linkage", "Slatkin96_linkage", "Lewontin60"}},
        {Method::hardy_weinberg, {"Guo92", "Levene49"}},
        {Method::tajima, {"Tajima89", "Hudson90"}},
        {Method::fu_fs, {"Fu97"}},
        {Method::ewens_watterson,
         {"Ewens72", "Watterson78", "Stewart77", "Slatkin94_exact", "Slatkin96_exact"}},
        {Method::chakraborty, {"Chakraborty90"}},
        {Method::spanning_tree, {"Prim57"}},
        {Method::haplotype_distances,
         {"Jukes69", "Kimura80", "Tajima84", "Jin90", "Tamura92", "Tamura93", "Slatkin95"}},
        {Method::amova, {"Weir84", "Excoffier92", "Weir96"}},
        {Method::divergence_time, {"Gaggiotti00"}},
        {Method::coancestry, {"Reynolds83"}},
        {Method::slatkin_fst, {"Slatkin95"}},
        {Method::exact_differentiation, {"Raymond95", "Goudet96"}},
        {Method::assignment, {"Paetkau95", "Waser98"}},
        {Method::selection_scan, {"Beaumont96", "Excoffier09"}},
    };
    return literature.at(method);
}

std::string_view get_reference(std::string_view anchor) {
    const auto row = std::ranges::find(citations, anchor, &Citation::anchor);
    return row == std::end(citations) ? "" : row->text;
}

}  // namespace korv
