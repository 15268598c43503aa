#include <gtest/gtest.h>

#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

/// Explores the projects in one batch.
test::ProgramRun explore_all(const std::vector<std::string>& projects) {
    const test::ScratchFolder folder;
    std::string control = "\nexplore\n";
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const std::string name = 'p' + std::to_string(i) + ".kvp";
        test::write_file(name, projects[i]);
        control += name + "\n0\n0\n";
    }
    test::write_file("kvl_run.txt", control + "end\n");
    return test::run_program({"run_silent"});
}

const std::string plain = "[Profile]\nTitle=\"t\"\nNbSamples=1\n[Data]\n[[Samples]]\nSampleName=\"A\"\n";
const std::string full =
    "\xEF\xBB\xBF[Profile]\r\n\tTitle\t= \"Two isles\"\r\nNBSAMPLES=2\r\nNbGroups=2\r\nDataType=microsat\t# "
    "STR\r\n"
    "GenotypicData=1\r\nGameticPhase=0\r\nLocusSeparator=','\r\nMissingData='0'\r\nFrequency= REL\r\n"
    "Interleave=1\r\nRecessiveData=y\r\nRecessiveAllele=\"r\"\r\nEpsilonValue=1e-4\r\n[Data]\r\n"
    "[[DistanceMatrix]]\r\nMatrixSize=1\r\nMatrixData=EXTERN \"absent[1].txt\"\r\n"
    "[[Samples]]\r\n#SampleName=\"Gone\"\r\nSampleName=\"North Isle\"\r\nSampleData={\r\n}\r\n"
    "SampleName = \"South\"\r\nSampleData={\r\ni[1] 1 A # " +
    std::string(200, '[') +
    "\r\n}\r\n[[Structure]]\r\nNbGroups=2\r\nGroup={\r\n\"North Isle\"\r\n}\r\nGroup={South}";

TEST(Explore, DescribesTheProject) {
    const auto run = explore_all({full});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.file("kvl_pro.txt"),
              "Two isles=Title;\n2=NbSamples;\n2=NbGroups; \n1=GenotypicData;\n0=GameticPhase;\n"
              "MICROSAT=DataType;\n,=LocusSeparator;\n0=MissingData;\n=DistMatLabel;\nNONE=UsedHaplList; \n"
              "=ExtHaplFile; \n1=Interleave; \n0=IndividualLevel;\n1=Frequency; \n1=RecessiveData; \n"
              "r=RecessiveAllele;\n1=GivenDistMat; \n0.0001=EpsilonValue;\n1e-05=FrequencyThreshold;\n");
    EXPECT_EQ(run.file("samples.txt"), "2\nnorth isle\nsouth\n");
    EXPECT_EQ(run.file("groups.txt"), "2\n{\nNorth Isle\n}\n{\nSouth\n}\n");
}

TEST(Explore, KeepsNothingOfTheProjectBefore) {
    const auto run = explore_all({full, plain});
    EXPECT_EQ(run.file("kvl_pro.txt"), explore_all({plain}).file("kvl_pro.txt"));
    EXPECT_EQ(run.file("groups.txt"), "0\n");
}

TEST(Explore, AnswersErrorForAProjectThatItCannotRead) {
    for (const std::string& project :
         {plain.substr(0, plain.find("SampleName")), plain + "[[Structure]]\nGroup={A}\n",
          plain + "[[Structure]]\nNbGroups=2\nGroup={A}\n", std::string("[Profile]\nNbSamples=1\n")}) {
        const auto run = explore_all({full, project});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.file("kvl_pro.txt"), "error\n") << project;
    }
}

}  // namespace
}  // namespace korv
