#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "support/console.hpp"
#include "support/scratch_folder.hpp"

namespace korv {
namespace {

TEST(Errors, NumberReportsAcrossLogsAndCopyThemInShort) {
    test::ScratchFolder folder;
    Errors errors;
    std::ostringstream document;
    errors.second_log = &document;
    errors.report(Severity::error, "unheard()", Message::numerical_error);

    ASSERT_TRUE(errors.open_log("first.txt"));
    errors.report(Severity::warning, "f()", Message::cannot_open_project_file);
    errors.report(Severity::debug, "a note", Message::numerical_error);
    ASSERT_TRUE(errors.open_log("second.txt"));
    errors.report(Severity::error, "g()", Message::no_data_at_locus);
    errors.message_stream() << "\tdetail\n";
    EXPECT_THROW(errors.report(Severity::memory, "h()", Message::not_enough_memory), ExceptionType);
    EXPECT_TRUE(errors.close_log());

    EXPECT_EQ(test::read_file("first.txt"),
              "   1 #[WARNING # 1] from function \"f()\" : unable to open project file\n"
              "   2 #[DEBUG # 1] a note\n");
    EXPECT_EQ(
        test::read_file("second.txt"),
        "   3 #[ERROR # 2] from function \"g()\" : A population does not contain any data for a given locus\n"
        "\tdetail\n"
        "   4 #[MEMORY # 1] from function \"h()\" : not enough memory\n");
    EXPECT_EQ(document.str(),
              " #[WARNING # 1] : unable to open project file\n"
              " #[ERROR # 2] : A population does not contain any data for a given locus\n"
              " #[MEMORY # 1] : not enough memory\n");
}

TEST(Errors, WithoutALogSaySoAndStillThrow) {
    test::ScratchFolder folder;
    test::Console console;
    Errors errors;
    EXPECT_FALSE(errors.open_log("absent/log.txt"));
    EXPECT_EQ(console.text(), "Unable to write 'absent/log.txt'\n");
    EXPECT_THROW(errors.report(Severity::memory, "f()", Message::not_enough_memory), ExceptionType);
    EXPECT_TRUE(errors.open_log("log.txt"));
}

}  // namespace
}  // namespace korv
