// The check of the texts a player reads: each fault it is meant to catch, on a small fixture,
// and the whole game against the list of texts known to fail it.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER && TR_HAVE_DESKTOP
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/desktop/readability.h"
#include "platform/assets/artwork_loader.h"
#include "tests/unit/support/known_list.h"

using namespace platform;
using app::desktop::ReadabilityReport;

namespace {

// Line numbers matter: the problems name them.
const char* kTexts = R"(stage 800 480 fps 30 root Main
symbol Main
  rect * 0 0 800 480 fill #F4F1E8
  rect * 400 0 400 240 fill #1E2430
  text * 20 20 300 30 size 18 color #1E2430 "plain and clear"
  text * 20 60 300 30 size 11 color #1E2430 "too small"
  text * 20 100 300 30 size 18 color #B8B0A0 "too faint"
  text * 300 200 200 30 size 18 color #1E2430 "across the edge"
  text * 20 140 200 30 size 18 color #1E2430 "first of two"
  text * 60 150 200 30 size 18 color #1E2430 "second of two"
  text * 20 260 300 30 size 18 color #1E2430 "under a lid"
  rect * 60 262 60 26 fill #8C6239
  text * 20 300 80 30 size 18 color #1E2430 "Unbreakableword"
  place * Words as words at 20 370 mask window
  place * Window as window at 20 370 maskonly
  text * 20 420 300 30 size 18 color #1E2430 "hidden by a card"
  rect * 10 410 400 50 fill #DDD0B6
  place * Small as small at 450 300 scale 0.5
end
symbol Words
  text * 0 0 300 30 size 18 color #1E2430 "half in its window"
end
symbol Window
  rect * 0 0 100 30 fill #000000
end
symbol Small
  text * 0 0 300 40 size 20 color #1E2430 "scaled down"
end
)";

TEST(Readability, EachFaultIsNamedAtItsLine) {
  LoadResult r = loadArtworkText(kTexts, "assets/texts.art");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  Stage stage(*r.library);
  stage.showMain();
  render::SoftwareCanvas canvas(800, 480);
  ASSERT_TRUE(canvas.ok()) << canvas.error();
  ASSERT_EQ(canvas.warning(), "");
  ReadabilityReport report;
  std::vector<std::string> seen;
  app::desktop::checkViewTexts(stage, canvas, "fixture", report, seen);

  std::map<std::string, std::set<std::string>> found;  // place -> kinds
  for (auto& p : report.problems) found[p.place].insert(p.kind);
  const std::map<std::string, std::set<std::string>> expected = {
      {"texts.art:6", {"size"}},    {"texts.art:7", {"contrast"}}, {"texts.art:8", {"contrast"}},
      {"texts.art:9", {"overlap"}}, {"texts.art:10", {"overlap"}}, {"texts.art:11", {"overlap"}},
      {"texts.art:13", {"cut"}},    {"texts.art:21", {"cut"}},     {"texts.art:27", {"size"}},
  };
  for (auto& p : report.problems) std::cout << "  " << p.message() << "\n";
  EXPECT_EQ(found, expected);
  // Every text but the one under the card is checked, the clear one among them.
  EXPECT_EQ(report.textsChecked, 10);
}

std::string sourceFile(const std::string& name) { return std::string(TR_SOURCE_DIR) + "/" + name; }

// The game's texts: each one failing today is on the list, so that a new failure fails the
// test and a fixed one is taken off the list (which only gets shorter).
TEST(Readability, EveryTextOfTheGameIsReadableOrKnownNotToBe) {
  LoadResult r = loadArtworkDir(sourceFile("assets"));
  ASSERT_TRUE(r.ok()) << r.errors.front();
  ReadabilityReport report = app::desktop::checkReadability(*r.library, sourceFile("tests/replays/routes"));
  ASSERT_EQ(report.error, "");
  ASSERT_GT(report.textsChecked, 100) << "the walk saw too few texts to be the whole game";

  std::vector<support::Finding> found;
  for (auto& p : report.problems) found.push_back({p.key(), p.message()});
  size_t failing =
      support::expectOnlyKnown(sourceFile("tests/unit/art/unreadable_texts.txt"), found, "TR_UNREADABLE_OUT",
                               "a text fails the check", "now readable, take it off the list");
  std::cout << "texts checked: " << report.textsChecked << ", failing: " << failing << " problems\n";
}

}  // namespace

#else
TEST(Readability, NeedsSdl2) { GTEST_SKIP() << "built without SDL2: no pictures to read"; }
#endif
