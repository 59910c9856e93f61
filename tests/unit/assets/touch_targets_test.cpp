// The touch-target check: a tappable child's hit area on the stage, through every scale of the
// placements above it, against the size a finger needs; invisible hit shapes count, hidden
// children and text fields do not, and only the names the rule picks are checked.
#include "platform/assets/touch_targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/artwork_folder.h"
#include "app/temp_folder.h"
#include "packages/Level_Class/LevelArtworkCheck.h"
#include "packages/Level_Class/TouchTargets.h"
#include "platform/assets/artwork_check.h"
#include "platform/assets/artwork_loader.h"

namespace {

// Checks that named children whose hit area on the stage is too small are reported with file,
// line, path and size. The first tests build small artworks from a shared head, load them and run
// the check with this rule, which picks names starting with "btn"; a 60 x 62 area satisfies it and
// 40 x 40 does not. The later tests turn to the game's own rules: which names and paths count as
// targets, and whether the shipped artwork passes. The last one damages a temporary copy to prove
// that the full check fails.
platform::TouchTargetRule rule() {
  return {[](const std::string& n) { return n.rfind("btn", 0) == 0; }, 55, 58.7, "a finger"};
}

// Loads the text and returns the messages. EXPECT doesn't leave the function, so a failed load
// returns a placeholder before the library is dereferenced; being one entry long, it also fails a
// case that expects no messages.
std::vector<std::string> check(const std::string& art) {
  platform::LoadResult r = platform::loadArtworkText(art, "fixture.art");
  EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors.front());
  if (!r.ok()) return {"(did not load)"};
  return platform::checkTouchTargets(*r.library, rule());
}

const char* kHead =
    "stage 800 480 root Root\n"
    "symbol Small\n"
    "  rect * 0 0 40 40 fill #FF0000\n"
    "end\n"
    "symbol Padded\n"
    "  rect * -10 -10 60 62 fill #00000000\n"
    "  rect * 0 0 40 40 fill #FF0000\n"
    "end\n"
    "symbol HiddenPad\n"
    "  place * Small at 0 0\n"
    "  place * Small at 30 30 hidden\n"
    "end\n";

TEST(TouchTargets, SizesOnTheStageDecide) {
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> expected;  // the start of each message
  };
  const Case cases[] = {
      {"a small drawing", "  place * Small as btn1 at 10 10\n", {"fixture.art:14: touch target btn1 is 40 x 40"}},
      {"an invisible hit shape reaching past it", "  place * Padded as btn1 at 10 10\n", {}},
      {"a small drawing scaled up", "  place * Small as btn1 scale 1.5\n", {}},
      {"a large drawing scaled down",
       "  place * Padded as btn1 scale 0.5\n",
       {"fixture.art:14: touch target btn1 is 30 x 31"}},
      {"a name the rule does not pick", "  place * Small as deco\n", {}},
      {"a hidden child gives no hit area",
       "  place * HiddenPad as btn2\n",
       {"fixture.art:14: touch target btn2 is 40 x 40"}},
      {"small inside a scaled parent",
       "  place * Holder scale 0.5\n",
       {"fixture.art:17: touch target btn3 is 30 x 31"}},
  };
  for (const Case& c : cases) {
    // Holder is defined in every case but placed only in the last one; elsewhere its btn3 must not
    // be reported, as it never reaches the stage.
    std::string art =
        std::string(kHead) + "symbol Root\n" + c.body + "end\n" + "symbol Holder\n  place * Padded as btn3\nend\n";
    std::vector<std::string> got = check(art);
    ASSERT_EQ(got.size(), c.expected.size()) << c.what << (got.empty() ? "" : ": " + got.front());
    // rfind with position 0 matches only at the start, so the rest of the message may change
    // freely.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(c.expected[i], 0), 0u) << c.what << ": " << got[i];
  }
}

// The btn1 line is reached twice, at 40 x 40 and, through the 0.8 scale, at 32 x 32. Both are too
// small, but one message with the smaller size is expected.
TEST(TouchTargets, OnePlacementLineIsReportedOnceAtItsSmallest) {
  std::string art = std::string(kHead) +
                    "symbol Root\n  place * Holder at 0 0\n  place * Holder at 300 0 scale 0.8\nend\n"
                    "symbol Holder\n  place * Small as btn1\nend\n";
  std::vector<std::string> got = check(art);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_NE(got[0].find("fixture.art:18: touch target btn1 is 32 x 32"), std::string::npos) << got[0];
}

TEST(TouchTargets, APathTheGameKeepsFromTapsIsSkippedButWhatItHoldsIsNot) {
  platform::TouchTargetRule r = rule();
  // The path is compared whole, so btn9 is exempt while btn9/btn1 below it is still checked.
  r.takesNoTaps = [](const std::string& path) { return path == "btn9"; };
  std::string art = std::string(kHead) +
                    "symbol Root\n  place * Holder as btn9\n  place * Small as btn8 at 100 0\nend\n"
                    "symbol Holder\n  place * Small\n  place * Small as btn1 at 0 50\nend\n";
  platform::LoadResult loaded = platform::loadArtworkText(art, "fixture.art");
  ASSERT_TRUE(loaded.ok());
  std::vector<std::string> got = platform::checkTouchTargets(*loaded.library, r);
  // Without the exemption btn9 would be a third message, its two children spanning 40 x 90. The
  // order matters too: btn8 comes first although btn9 is placed before it.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_NE(got[0].find("touch target btn8 is 40 x 40"), std::string::npos) << got[0];
  EXPECT_NE(got[1].find("touch target btn9/btn1 is 40 x 40"), std::string::npos) << got[1];
}

TEST(TouchTargets, OnlyTheBallCatchersBallsAreKeptFromTaps) {
  struct Case {
    const char* path;
    bool noTaps;
  };
  // Each false row differs from the true ones in one respect: the last name, the room's clip, the
  // inner clip, or an extra level below the ball.
  const Case cases[] = {
      {"MainGameMc/Clip8/m70/m70_1/c1", true},       {"MainGameMc/Clip8/m70/m70_1/c6", true},
      {"MainGameMc/Clip8/m70/m70_1/GreenMc", false}, {"MainGameMc/Clip8/m70/m70_1/hitMc", false},
      {"MainGameMc/Clip8/m73/m73_1/c1", false},      {"MainGameMc/Clip7/m70/m70_1/c1", false},
      {"MainGameMc/Clip8/m70/m70_1/c1/part", false},
  };
  for (const Case& c : cases) EXPECT_EQ(game::takesNoTaps(c.path), c.noTaps) << c.path;
}

TEST(TouchTargets, TheGamesNamesAreSortedIntoShellAndScene) {
  for (const char* n : {"HOMEBTN", "walk_btn", "mute_btn", "rateBtn", "RightBtn", "Up_Arr", "CLS_BTN"})
    EXPECT_TRUE(game::isShellTouchTarget(n)) << n;
  for (const char* n : {"md12", "hitMc", "hitMc2", "clickmc", "clickmc10", "obj5_0", "obj97_2", "m13", "c4"})
    EXPECT_TRUE(game::isSceneTouchTarget(n)) << n;
  // Near misses that neither rule may pick, such as obj5 without its second number, md without
  // digits and m13_1, where m13 alone is a scene target.
  for (const char* n : {"m13_1", "m13_2", "nn0", "stxt", "s1", "content", "obj", "obj5", "md", "hitMcX", "TimeTxt"}) {
    EXPECT_FALSE(game::isSceneTouchTarget(n)) << n;
    EXPECT_FALSE(game::isShellTouchTarget(n)) << n;
  }
}

// The shell's own buttons as shipped: the home, "?" and sound buttons among them.
TEST(TouchTargets, TheShellsButtonsAreLargeEnough) {
  auto folder = app::findArtworkFolder("");
  ASSERT_TRUE(folder.has_value());
  platform::LoadResult r = platform::loadArtworkDir(*folder);
  ASSERT_TRUE(r.ok());
  std::vector<std::string> small = game::checkShellTouchTargets(*r.library);
  // The streamed part is evaluated only when the expectation fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(small.empty()) << small.front();
}

// --check-assets as shipped: every scene target is a fingertip's size, and one placement shrunk
// in a copy of the artwork makes the check fail, naming that placement's file and line.
TEST(TouchTargets, TheArtworkCheckNamesASmallSceneTargetAtItsPlacement) {
  auto folder = app::findArtworkFolder("");
  ASSERT_TRUE(folder.has_value());
  app::TempFolder copy;
  std::filesystem::copy(*folder, copy.path(), std::filesystem::copy_options::recursive);
  std::ostringstream clean;
  // The untouched copy has to pass first; otherwise the failure below could not be put down to the
  // one edited line.
  EXPECT_EQ(platform::checkArtwork(copy.path().generic_string(), game::levelArtworkChecks(), clean), 0) << clean.str();

  const std::filesystem::path level1 = copy.path() / "levels" / "level1.art";
  std::vector<std::string> lines;
  {
    std::ifstream in(level1);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  size_t at = 0;
  while (at < lines.size() && lines[at].find(" as obj1_0 at ") == std::string::npos) ++at;
  ASSERT_LT(at, lines.size()) << "room 1 places no obj1_0";
  // Anything from '#' on is cut off first, or the added scale would become part of a trailing
  // comment. With no '#', find returns npos and the whole line is kept.
  lines[at] = lines[at].substr(0, lines[at].find('#')) + " scale 0.5";  // the lens, half its size
  {
    // The inner block closes the stream, so the edited file is fully written before the check
    // reads it.
    std::ofstream out(level1);
    for (const std::string& l : lines) out << l << "\n";
  }
  std::ostringstream err;
  EXPECT_EQ(platform::checkArtwork(copy.path().generic_string(), game::levelArtworkChecks(), err), 1);
  // The index counts from 0 and messages count lines from 1, hence the + 1.
  const std::string where =
      level1.generic_string() + ":" + std::to_string(at + 1) + ": touch target MainGameMc/Clip1/obj1_0 is ";
  EXPECT_NE(err.str().find(where), std::string::npos) << err.str();
}

}  // namespace
