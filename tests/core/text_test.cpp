#include "core/text.hpp"

#include <gmock/gmock.h>

#include <vector>

#include "core/paths.hpp"

namespace korv {
namespace {

using testing::ElementsAre;

TEST(Text, KeepsTheRulesThatTheReadersRelyOn) {
    EXPECT_FALSE(contains("abc", ""));
    EXPECT_EQ(after("abc", '='), "abc");
    EXPECT_EQ(after("a=b=", '='), "b=");
    EXPECT_EQ(to_lower("@AZ[\xC9"), "@az[\xC9");
    EXPECT_EQ(to_upper("`az{\xE9"), "`AZ{\xE9");
    EXPECT_EQ(trim(" \t\r"), "");
    EXPECT_EQ(trim("\ta b \r\n"), "a b");
}

TEST(Text, SplitsLinesWithAnyEnding) {
    for (std::string_view text : {"a\n\nb c\n", "a\r\n\r\nb c\r\n", "a\r\n\nb c"}) {
        std::vector<std::string_view> lines;
        while (!text.empty()) lines.push_back(pop_line(text));
        EXPECT_THAT(lines, ElementsAre("a", "", "b c"));
    }
}

TEST(Paths, SplitAtEitherSlashAndCutOnlyTheExtensionOfTheFileName) {
    struct Case {
        std::string_view path, folder, name, stem;
    };
    for (const Case& c : {Case{"a.kvp_old/x.kvp", "a.kvp_old/", "x.kvp", "a.kvp_old/x"},
                          Case{"data.txt.txt", "", "data.txt.txt", "data.txt"},
                          Case{"C:/v1.2\\name", "C:/v1.2\\", "name", "C:/v1.2\\name"},
                          Case{"name", "", "name", "name"}, Case{"../", "../", "", "../"}}) {
        EXPECT_EQ(keep_directory(c.path), c.folder);
        EXPECT_EQ(strip_directory(c.path), c.name);
        EXPECT_EQ(remove_extension(c.path), c.stem);
    }
    EXPECT_EQ(replace_path_separators("C:\\a/b"), "C__a_b");
}

}  // namespace
}  // namespace korv
