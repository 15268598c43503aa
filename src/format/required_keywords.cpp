#include "format/required_keywords.hpp"

#include <string>

#include "core/errors.hpp"

namespace korv {

namespace {

struct Omission {
    bool applies;
    bool fatal;
    std::string text;
};

Omission required(bool absent, std::string text) {
    return {absent, true, std::move(text)};
}

Omission noted(bool absent, std::string text) {
    return {absent, false, std::move(text)};
}

}  // namespace

bool check_required_keywords(const ProjectMarks& marks, const ProfileSettings& profile) {
    const bool has_loci = profile.DataType != DataType::frequency;
    const bool matrix = marks.met("DISTANCEMATRIX");
    const bool samples = marks.met("[SAMPLES]");
    const bool structure = marks.met("[STRUCTURE]");
    const auto required_for_mantel = [&](bool met, const std::string& keyword, const std::string& meaning) {
        return required(
            marks.met("[MANTEL]") && !met,
            "Keyword \"" + keyword + "\" not found in Mantel section. Undefined " + meaning + ". ");
    };
    const std::string entries = profile.GenotypicData ? "genotype" : "haplotype";
    const Omission omissions[] = {
        required(!marks.met("[PROFILE]"), "[PROFILE] section not defined. "),
        required(!marks.met("NBSAMPLES"),
                 "Keyword \"NbSamples\" not found. Undefined number of samples to read. "),
        required(!marks.met("DATATYPE"), "Keyword \"DataType\" not found. Undefined data type. "),
        required(!marks.met("GENOTYPICDATA"), "Keyword \"GenotypicData\" not found. Undefined data type. "),
        required(has_loci && !marks.met("LOCUSSEPARATOR"), "Keyword \"LocusSeparator\" not found. "),
        required(profile.GenotypicData && !marks.met("GAMETICPHASE"),
                 "Keyword \"GameticPhase\" not found. Undefined gametic phase for genotypic data. "),
        noted(profile.RecessiveData && !marks.met("RECESSIVEALLELE"),
              "Keyword \"RecessiveAllele\" not found. Undefined recessive allele for recessive data. "
              "\t\tUsing default value (" +
                  profile.RecessiveAllele + "). "),
        noted(has_loci && !marks.met("MISSINGDATA"),
              std::string("Keyword \"MissingData\" not found. Using default value (\"") +
                  profile.MissingData + "\"). "),
        required(!marks.met("[DATA]"), "[DATA] section not defined. "),
        required(marks.met("HAPLOTYPEDEFINITION") && !marks.met("HAPLLIST"),
                 "Keyword \"HaplList\" not found in Haplotype section. Haplotype list not found. "),
        required(matrix && !marks.met("MATRIXSIZE"),
                 "Keyword \"MatrixSize\" not found in Distance Matrix section."),
        required(
            matrix && !marks.met("MATRIXDATA"),
            "Keyword \"MatrixData\" not found in Distance Matrix section. Distance matrix is undefined. "),
        required(!samples,
                 "Section \"Samples\" not found in project. At least one sample needs to be defined. "),
        noted(samples && !marks.samples.SampleSize,
              "Keyword \"SampleSize\" not found in Samples section. Sample size is undefined.\n"
              "\t\tUsing sum of " +
                  entries + " frequencies. "),
        required(samples && !marks.samples.SampleData,
                 "Keyword \"SampleData\" not found in Samples section. Sample data is undefined. "),
        required(structure && !marks.structure.NbGroups,
                 "Keyword \"NbGroups\" not found in Structure section. Unknown number of groups to read. "),
        required(structure && !marks.structure.Group,
                 "Keyword \"Group\" not found in Structure section. No groups definition could be read. "),
        required_for_mantel(marks.mantel.MatrixSize, "MatrixSize", "size of matrices to be read"),
        required_for_mantel(marks.mantel.MatrixNumber, "MatrixNumber", "number of matrices to be read"),
        required_for_mantel(marks.mantel.YMatrixLabels, "YMatrixLabels", "matrix labels"),
        required_for_mantel(marks.mantel.DistMatMantel, "DistMatMantel", "matrix data"),
        required_for_mantel(marks.mantel.UsedYMatrixLabels, "UsedYMatrixLabels",
                            "matrix labels to be used for Mantel test"),
    };
    bool complete = true;
    for (const Omission& omission : omissions) {
        if (!omission.applies) continue;
        current_message_stream() << '\t' << omission.text << "Check your project file.\n\n";
        complete &= !omission.fatal;
    }
    return complete;
}

}  // namespace korv
