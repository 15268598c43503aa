#include "core/files.hpp"

#include <gtest/gtest.h>

#include "support/console.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

TEST(Files, CopyBytesAndSurviveACopyOntoThemselves) {
    test::ScratchFolder folder;
    const std::string bytes("a\r\n\0\xFF", 5);
    ASSERT_TRUE(write_file("a", bytes));
    ASSERT_TRUE(write_file("b", "a longer text"));
    EXPECT_TRUE(copy_file("a", "b"));
    EXPECT_TRUE(copy_file("b", "./b"));
    EXPECT_EQ(read_file("b"), bytes);
    EXPECT_TRUE(delete_file_if_exists("b"));
    EXPECT_TRUE(delete_file_if_exists("b"));
    EXPECT_FALSE(read_file("b"));
}

TEST(Files, TellFilesFromFoldersAndReportEachFailureOnce) {
    test::ScratchFolder folder;
    test::Console console;
    EXPECT_TRUE(make_directory("folder/"));
    EXPECT_TRUE(make_directory("folder/"));
    EXPECT_FALSE(is_readable("folder"));
    EXPECT_FALSE(read_file("folder"));
    ASSERT_TRUE(write_file("file", "kept"));
    EXPECT_EQ(console.text(), "");

    EXPECT_FALSE(write_file("folder", ""));
    EXPECT_FALSE(make_directory("file"));
    EXPECT_FALSE(copy_file("absent", "file"));
    EXPECT_EQ(read_file("file"), "kept");
    EXPECT_EQ(console.text(), "Unable to write 'folder'\nUnable to write 'file'\nUnable to write 'file'\n");
}

TEST(OutputFile, ReportsAFullDiskEvenWhenNobodyAsks) {
    if (!is_readable("/dev/full")) GTEST_SKIP();
    test::Console console;
    OutputFile("/dev/full") << "lost";
    EXPECT_EQ(console.text(), "Unable to write '/dev/full'\n");
}

}  // namespace
}  // namespace korv
