#include "samples/make_sample.hpp"

#include <utility>

#include "samples/popul_sequence.hpp"
#include "samples/popul_standard.hpp"

namespace korv {

std::unique_ptr<TypedSample> make_sample(Population data) {
    switch (data.profile.DataType) {
        case DataType::dna: return std::make_unique<PopulDNA>(std::move(data));
        case DataType::rflp: return std::make_unique<PopulRFLP>(std::move(data));
        case DataType::microsat: return std::make_unique<PopulMicrosat>(std::move(data));
        default: return std::make_unique<PopulStandard>(std::move(data));
    }
}

}  // namespace korv
