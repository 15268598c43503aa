#include <gmock/gmock.h>

#include <cstdlib>

#include "support/opened_project.hpp"
#include "support/run_project.hpp"
#include "support/scratch_folder.hpp"

namespace korv::test {
namespace {

/// Opens the frame set, unfolds "Samples", clicks the entry in it, and tells where the document then stands.
constexpr std::string_view driver_page =
    R"(<iframe src="my%20%23p.res/my%20%23p_main.htm" width=900 height=200></iframe>
<script>
window.onload = () => {
  const [tree, results] = [frames[0].treeframe.document, frames[0].basefrm];
  const folder = [...tree.querySelectorAll("summary")].find((summary) => summary.textContent == "Samples");
  const entry = folder.parentNode.querySelector("li a");
  const was_visible = entry.checkVisibility();
  folder.click();
  results.onhashchange = () => {
    const anchor = results.document.querySelector(":target");
    const at_top = results.scrollY > 0 && Math.abs(anchor.getBoundingClientRect().top) < 20;
    const section = results.document.createRange();
    section.setStartAfter(anchor);
    section.setEndAfter(results.document.body);
    document.title = [was_visible, entry.checkVisibility(), entry.textContent, at_top,
                      section.toString().match(/\w.*/)[0]].join("|");
  };
  entry.click();
};
</script>)";

TEST(Browser, DrawsTheTreeAndFollowsAClickToItsSection) {
    if (std::system("command -v chromium >/dev/null") != 0) GTEST_SKIP() << "Chromium is not installed";
    const ScratchFolder folder;
    copy_from_repository("viewer");
    const std::string sample =
        "[[Samples]]\nSampleName=\"<b>\\\"\nSampleSize=2\nSampleData={\na 1 x\nb 1 y\n}\n";
    write_file("my #p.kvp", project_file("", sample));
    write_file("p.kvs", settings_text("TaskNumber=1 XMLOutput=0"));
    ASSERT_EQ(run_program({"my #p.kvp", "p.kvs"}).status, 0);

    write_file("driver.htm", driver_page);
    // The sandbox is not available to root, nor in most containers.
    ASSERT_EQ(
        std::system("chromium --headless --no-sandbox --disable-gpu --disable-dev-shm-usage "
                    "--user-data-dir=profile --allow-file-access-from-files --virtual-time-budget=10000 "
                    "--dump-dom driver.htm >dom.txt 2>errors.txt"),
        0)
        << read_file("errors.txt");
    EXPECT_THAT(visible_text(read_file("dom.txt")), testing::HasSubstr("false|true|<b>\\|true|Sample"));
}

}  // namespace
}  // namespace korv::test
