#pragma once

#include <ostream>
#include <string_view>

#include "demography/expansion_bootstrap.hpp"
#include "report/document.hpp"

namespace korv {

/// A fitted model beside the data, as the tables need them.
struct FittedMismatch {
    Expansion model;
    const ObservedMismatch& observed;
    const LeastSquaresFit& fit;
};

/// The observed and the model's counts of pairs: the table of a fit without bootstrap.
void print_model_table(std::ostream& out, const FittedMismatch& fitted);

/// The tests of goodness of fit, the distributions, and for three levels the confidence intervals and region.
void print_bootstrap(Document& document, const FittedMismatch& fitted, const ExpansionBootstrap& bootstrap,
                     std::string_view sample_name, int obs_poly_sites);

}  // namespace korv
