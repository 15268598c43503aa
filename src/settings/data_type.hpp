#pragma once

namespace korv {

/// The kind of genetic data of a project. The codes are written to the front end's files.
enum class DataType { dna = 0, rflp = 1, microsat = 2, standard = 3, frequency = 4 };

}  // namespace korv
