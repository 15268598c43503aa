#pragma once

#include "project/samples.hpp"
#include "report/document.hpp"

namespace korv {

/// Prints the log-likelihood of every individual's genotype in every sample. The gametic phase is not used.
void run_assignment_test(const Samples& samples, const TAlleleDB& alleles, Document& out);

}  // namespace korv
