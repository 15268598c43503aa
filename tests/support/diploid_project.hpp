#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/project_texts.hpp"
#include "support/run_project.hpp"

namespace korv::test {

/// Each individual is written as its genotypes, locus after locus: "AB CC".
struct Diploids {
    std::string name;
    std::vector<std::string> individuals;
};

inline std::string diploid_project(const std::vector<Diploids>& samples, const Groups& groups,
                                   std::string_view profile = "DataType=STANDARD\nGameticPhase=0") {
    std::vector<SampleText> texts;
    for (const auto& [name, individuals] : samples) {
        std::string lines;
        for (std::size_t i = 0; i < individuals.size(); ++i) {
            lines += 'i' + std::to_string(i) + " 1";
            for (const std::size_t gamete : {0, 1}) {
                for (std::size_t at = gamete; at < individuals[i].size(); at += 3)
                    lines += {' ', individuals[i][at]};
                lines += '\n';
            }
        }
        texts.push_back({name, static_cast<int>(individuals.size()), lines});
    }
    return project_of("GenotypicData=1\nLocusSeparator=WHITESPACE\n" + std::string(profile), texts) +
           structure_section(groups);
}

/// Four populations typed at one locus, which is repeated `loci` times.
inline std::vector<Diploids> four_populations(int loci = 1) {
    std::vector<Diploids> samples{{"P1", {"AA", "AA", "AB"}},
                                  {"P2", {"AA", "BB"}},
                                  {"P3", {"BB", "BB", "AB"}},
                                  {"P4", {"BB", "BC", "CC", "CC"}}};
    for (Diploids& sample : samples) {
        for (std::string& individual : sample.individuals) {
            for (int locus = 1; locus < loci; ++locus) individual += ' ' + individual.substr(0, 2);
        }
    }
    return samples;
}

inline const Groups two_groups{{"P1", "P2"}, {"P3", "P4"}};
inline const Groups one_group{{"P1", "P2", "P3", "P4"}};
inline const Files with_summary{{"glbstreams.txt", "\n_AMOVA_RES_\n"}};

}  // namespace korv::test
