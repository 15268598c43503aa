#include "core/progress.hpp"

#include <gtest/gtest.h>

#include "support/console.hpp"

namespace korv {
namespace {

TEST(ProgressLine, PrintsOnlyWhatHasChanged) {
    test::Console console;
    ProgressLine line;
    line.print_progress("Opening");
    line.print_progress("Opening");
    line.total_work = 1000;
    line.print_progress("Testing");
    line.advance(9);
    line.advance(10);
    line.advance(1e30);
    line.silent_mode = true;
    line.print_progress("Unheard");
    EXPECT_EQ(console.text(), "Opening\n0% : Testing\n1% : Testing\n100% : Testing\n");
}

}  // namespace
}  // namespace korv
