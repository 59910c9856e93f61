// Two things a player must tell apart never differ by colour alone: each fault the check is
// meant to catch on a small fixture, and the whole game against the list of pairs known to.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER && TR_HAVE_DESKTOP
#include <set>

#include "app/desktop/colour_alone.h"
#include "platform/assets/artwork_loader.h"
#include "tests/unit/support/known_list.h"

using namespace platform;
using app::desktop::ColourReport;

namespace {

// Line numbers matter: the problems name them. Red E04040 and green 30A040 are 1.25:1 apart.
const char* kPairs = R"(stage 800 480 fps 30 root Main
symbol Main
  rect * 0 0 800 480 fill #F4F1E8
  place * Lamp as lamp at 20 20
  place * Marked as marked at 120 20
  place * Lit as lit at 220 20
  place * Good as good at 320 20 hidden
  place * Bad as bad at 320 20 hidden
  place * GoodSign as goodSign at 420 20
  place * BadSign as badSign at 420 20 hidden
  place * Good as g2 at 520 20
  place * Bad as b2 at 600 20
  place * Puff as puff at 700 100
end
symbol Lamp frames 2
  stop 1 2
  ellipse 1 0 0 60 60 fill #E04040
  ellipse 2 0 0 60 60 fill #30A040
end
symbol Marked frames 2
  label 1 off
  label 2 on
  ellipse * 0 0 60 60 fill #E04040
  ellipse 2 0 0 60 60 fill #30A040
  text 2 0 18 60 24 size 18 bold color #FFFFFF align centre "ON"
end
symbol Lit frames 2
  stop 1 2
  ellipse 1 0 0 60 60 fill #404040
  ellipse 2 0 0 60 60 fill #FFD040
end
symbol Good
  round * 0 0 80 30 r 8 fill #30A040
end
symbol Bad
  round * 0 0 80 30 r 8 fill #E04040
end
symbol GoodSign
  round * 0 0 80 30 r 8 fill #30A040
  text * 0 5 80 20 size 15 bold color #FFFFFF align centre "GOOD"
end
symbol BadSign
  round * 0 0 80 30 r 8 fill #E04040
  text * 0 5 80 20 size 15 bold color #FFFFFF align centre "NO"
end
symbol Ball
  ellipse * -13 -13 26 26 fill #30A040
end
symbol OtherBall
  ellipse * -13 -13 26 26 fill #E04040
end
symbol RingedBall
  ellipse * -13 -13 26 26 fill #30A040
  ellipse * -5 -5 10 10 stroke #0A2A10 width 3
end
symbol Puff frames 2
  stop 1 2
  rect * 0 0 40 40 fill #30A040
  ellipse 2 10 -40 30 30 fill #D0D4D8
end
)";

TEST(ColourAlone, EachPairThatDiffersByHueAloneIsNamedAtItsLine) {
  LoadResult r = loadArtworkText(kPairs, "assets/pairs.art");
  ASSERT_TRUE(r.ok()) << r.errors.front();
  // Balls drawn around their origin, named as the rules of a puzzle name them.
  ColourReport report =
      app::desktop::checkColourAlone(*r.library, {{"Ball", "OtherBall"}, {"RingedBall", "OtherBall"}});
  ASSERT_EQ(report.error, "");
  std::set<std::string> found;
  for (auto& p : report.problems) {
    std::cout << "  " << p.message() << "\n";
    found.insert(p.place + " " + p.what);
  }
  const std::set<std::string> expected = {
      "pairs.art:15 Lamp frames 1 and 2",                     // red and green, nothing else
      "pairs.art:8 Good and Bad placed at one spot in Main",  // alternatives at one spot
      "pairs.art:49 Ball and OtherBall",                      // named by a rule
  };
  EXPECT_EQ(found, expected);
  // Marked (a word), Lit (lighter), the signs (words), the ringed ball, Puff (a pale puff, which
  // hides on white but not on black), and the pairs above; the two placed apart (g2, b2) are no
  // alternatives.
  EXPECT_EQ(report.pairsChecked, 8);
}

std::string sourceFile(const std::string& name) { return std::string(TR_SOURCE_DIR) + "/" + name; }

// The game's pairs: each one failing today is on the list, so that a new one fails the test and
// a fixed one is taken off the list (which only gets shorter). TR_COLOUR_ALONE_SHOTS=FOLDER keeps
// the two pictures of each pair that fails.
TEST(ColourAlone, NoPairOfTheGameDiffersByColourAloneOrItIsKnown) {
  LoadResult r = loadArtworkDir(sourceFile("assets"));
  ASSERT_TRUE(r.ok()) << r.errors.front();
  // The ball catcher's balls and its buttons: the rule on its card tells them apart.
  ColourReport report =
      app::desktop::checkColourAlone(*r.library, {{"l8.BallGreen", "l8.BallRed"}, {"l8.GreenButton", "l8.RedButton"}},
                                     std::getenv("TR_COLOUR_ALONE_SHOTS") ? std::getenv("TR_COLOUR_ALONE_SHOTS") : "");
  ASSERT_EQ(report.error, "");
  ASSERT_GT(report.pairsChecked, 100) << "too few pairs to be the whole game";

  std::vector<support::Finding> found;
  for (auto& p : report.problems) found.push_back({p.key(), p.message()});
  size_t failing =
      support::expectOnlyKnown(sourceFile("tests/unit/art/colour_alone_pairs.txt"), found, "TR_COLOUR_ALONE_OUT",
                               "a pair differs by colour alone", "now told apart, take it off the list");
  std::cout << "pairs checked: " << report.pairsChecked << ", by colour alone: " << failing << "\n";
}

}  // namespace

#else
TEST(ColourAlone, NeedsSdl2) { GTEST_SKIP() << "built without SDL2: no pictures to compare"; }
#endif
