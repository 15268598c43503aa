#pragma once

#include <map>
#include <string>
#include <vector>

#include "settings/data_type.hpp"

namespace korv {

/// The summary statistics of a batch as two tab-separated texts: a line of column names, and a line of values
/// for each run. A family of statistics has columns from the moment that values are stored for it.
class TSumStat {
public:
    /// In the order of their columns. ALL: a value for each sample; ALLSD: its standard deviation over the
    /// loci; MEAN, SD and TOT: over the samples; PAIRWISE: for the pairs (2,1), (3,1), (3,2), (4,1)...
    enum class Family {
        ALL_K,
        ALLSD_K,
        MEAN_K,
        SD_K,
        TOT_K,
        ALL_H,
        ALLSD_H,
        MEAN_H,
        SD_H,
        TOT_H,
        ALL_S,
        ALLSD_S,
        PRIVATE_S,
        MEAN_S,
        SD_S,
        TOT_S,
        ALL_TAJIMAD,
        ALLSD_TAJIMAD,
        MEAN_TAJIMAD,
        SD_TAJIMAD,
        ALL_FUFS,
        ALLSD_FUFS,
        MEAN_FUFS,
        SD_FUFS,
        ALL_PI,
        MEAN_PI,
        SD_PI,
        ALL_GW,
        ALLSD_GW,
        MEAN_GW,
        SD_GW,
        TOT_GW,
        ALL_NGW,
        ALLSD_NGW,
        MEAN_NGW,
        SD_NGW,
        ALL_RANGE,
        ALLSD_RANGE,
        MEAN_RANGE,
        SD_RANGE,
        TOT_RANGE,
        MEAN_ALL_DPRIME,
        MEAN_ALL_R2,
        ALL_ADJ_DPRIME,
        ALL_ADJ_R2,
        MEAN_ADJ_DPRIME,
        MEAN_ADJ_R2,
        FLANK_DPRIME,
        FLANK_R2,
        has_FIS,
        has_FST,
        has_FCT,
        has_FSC,
        has_FIT,
        PAIRWISE_FST,
        PAIRWISE_PI,
        PAIRWISE_DMUSQR,
    };

    /// A single column takes the first value. Storing ALL_NGW also stores its mean and standard deviation.
    void store(Family family, std::vector<double> values);

    /// Append one line, with the families that exist for this type of data. At the group level the names get
    /// the prefix "gr_", and the line stays open for the columns of the samples.
    void write_header(DataType data_type);
    void write_values(DataType data_type);

    bool group_level = false;
    std::string header_text;
    std::string values_text;

private:
    std::map<Family, std::vector<double>> values_;
};

/// No setting selects a family and no file receives the texts, so the analyses store nothing in it.
inline TSumStat global_sum_stat;

}  // namespace korv
