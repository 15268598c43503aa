#pragma once

// The bodies of the sections of a sample, each from below its banner and citations.

#include "samples/sample_analysis.hpp"

namespace korv {

void standard_diversity_section(SampleAnalysis& analysis);
void molecular_diversity_section(SampleAnalysis& analysis);
void mismatch_section(SampleAnalysis& analysis);

void haplotype_frequency_section(SampleAnalysis& analysis);
void linkage_section(SampleAnalysis& analysis);
void hardy_weinberg_section(SampleAnalysis& analysis);

void tajima_section(SampleAnalysis& analysis);
void fu_section(SampleAnalysis& analysis);
void ewens_watterson_section(SampleAnalysis& analysis);
void chakraborty_section(SampleAnalysis& analysis);

}  // namespace korv
