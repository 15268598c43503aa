#pragma once

#include <memory>

#include "samples/typed_sample.hpp"

namespace korv {

/// Moves the data into the sample class of their type. Every sample that is to be analysed is made here.
std::unique_ptr<TypedSample> make_sample(Population data);

}  // namespace korv
