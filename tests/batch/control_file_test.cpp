#include "batch/control_file.hpp"

#include <gtest/gtest.h>

namespace korv {
namespace {

TEST(ControlFile, FindsTheFolderAndTheSettingsOfEachTask) {
    struct Case {
        const char* text;
        BatchTask task;
        const char* settings_path;
    };
    for (const Case& c : {Case{"C:/data\r\nanything\r\na\r\n", BatchTask::run, "C:/data/kvl_run.kvs"},
                          Case{"data\\\nexplore\na", BatchTask::explore, "data\\kvl_run.kvs"},
                          Case{"\nuse_ass_settings\na\n", BatchTask::run_associated_settings, "kvl_run.kvs"},
                          Case{"data\nuse_spe_settings\nmy.kvs\na\n", BatchTask::run, "my.kvs"}}) {
        const ControlFile control = parse_control_file(c.text);
        EXPECT_EQ(control.task, c.task) << c.text;
        EXPECT_EQ(control.settings_path, c.settings_path);
        ASSERT_EQ(control.projects.size(), 1u);
        EXPECT_EQ(control.projects[0].path, "a");
        EXPECT_FALSE(control.projects[0].keep_null_distrib.has_value());
    }
}

TEST(ControlFile, ReadsRecordsUpToTheExactTerminator) {
    const std::string long_path(1000, 'a');
    const auto projects =
        parse_control_file("\n\n" + long_path + "\n1\n0\nEnd\n0\n1\nEND\nignored\n").projects;
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].path, long_path);
    EXPECT_TRUE(projects[0].append_flag);
    EXPECT_EQ(projects[0].keep_null_distrib, false);
    EXPECT_FALSE(projects[1].append_flag);
    EXPECT_EQ(projects[1].keep_null_distrib, true);
}

TEST(ControlFile, ReadsTheExtraLinesOfATranslation) {
    const ControlFile control = parse_control_file("w\ntranslate\nTavernix\nMega\nin\nout\nm.dis\npops/\n");
    EXPECT_TRUE(control.projects.empty());
    EXPECT_EQ(control.translation.output_format, FileFormat::mega);
    EXPECT_EQ(control.translation.output_file, "out");
    EXPECT_EQ(control.translation.tavernix_matrix_file, "m.dis");
    EXPECT_EQ(control.translation.tavernix_sample_prefix, "pops/");
    EXPECT_TRUE(
        parse_control_file("\ntranslate\nGenepop\nMega\nin\nout\n1").translation.genepop_is_genotypic);
}

}  // namespace
}  // namespace korv
