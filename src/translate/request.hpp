#pragma once

#include <string>

namespace korv {

enum class FileFormat { korvanel, genepop, phylip, mega, biosys, tavernix };

/// One data file to convert into another format.
struct TranslationRequest {
    FileFormat input_format = FileFormat::korvanel;
    FileFormat output_format = FileFormat::korvanel;
    std::string input_file;
    std::string output_file;
    std::string core_folder;  ///< receives the intermediate project; with its final separator, or empty

    bool genepop_is_genotypic = false;
    std::string tavernix_matrix_file;    ///< relative to `core_folder`
    std::string tavernix_sample_prefix;  ///< a sample's file is this, its name and ".pop"
};

}  // namespace korv
