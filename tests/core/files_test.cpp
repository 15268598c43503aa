#include "core/files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST(StagedFile, PutsNothingInPlaceUntilCommitted) {
    test::ScratchFolder folder;
    ASSERT_TRUE(write_file("a", "old"));
    {
        StagedFile a("a"), b("b");
        a << "new";
        b << "new";
        EXPECT_TRUE(a.stage());
        EXPECT_TRUE(b.stage());
        EXPECT_EQ(read_file("a"), "old");
    }
    EXPECT_THAT(test::files_here(), testing::ElementsAre("a"));

    // A name that leaves no room for a suffix still gets a temporary file in its folder.
    const std::string longest(255, 'n');
    for (const std::string& name : {std::string("a"), longest}) {
        StagedFile file(name);
        file << "new";
        EXPECT_TRUE(file.commit());
        EXPECT_EQ(read_file(name), "new");
    }
    EXPECT_THAT(test::files_here(), testing::UnorderedElementsAre("a", longest));
}

TEST(StagedFile, ReportsWhatItCannotReplace) {
    test::ScratchFolder folder;
    ASSERT_TRUE(make_directory("folder"));
    ASSERT_TRUE(write_file("file", "kept"));
    const std::string paths[] = {"folder", "absent/a", "file/a", std::string("a\0b", 3)};
    for (const std::string& path : paths) {
        test::Console console;
        StagedFile staged(path);
        staged << "new";
        EXPECT_FALSE(staged.commit()) << path;
        EXPECT_EQ(console.text(), "Unable to write '" + path + "'\n");
    }
    EXPECT_EQ(read_file("file"), "kept");
    EXPECT_THAT(test::files_here(), testing::UnorderedElementsAre("folder", "file"));

    // A device is written into, not replaced.
    if (!is_readable("/dev/null")) GTEST_SKIP();
    StagedFile device("/dev/null");
    device << "lost";
    EXPECT_TRUE(device.commit());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace korv
