// Level 7's star chart on the game's own artwork, driven through the stage's pointer as a finger
// drives it: a quick stroke crosses every star it passes over, in order, one a frame; a wrong
// stroke leaves no line behind and the stars take a new stroke; the chart closed in the middle
// of a stroke draws nothing more and takes the right stroke when it is opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/Game.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/Level7.h"
#include "platform/display/stage.h"
#include "platform/replay/clip_paths.h"
#include "tests/unit/reliability/game_course.h"
#include "tests/unit/reliability/played_game.h"

namespace {

using platform::ClipPtr;
using platform::Point;

constexpr const char* CHART = "MainGameMc/Clip7/m62/m62_1";
const std::vector<int> CONSTELLATION{1, 2, 3, 4, 5, 6, 12, 18, 24, 30};

class StarChart : public ::testing::Test {
 protected:
  StarChart() : played_(reliability::gameArtwork()) {}

  // Room 7 with the console on (process 133): the stars are open in the chart's nested view.
  void SetUp() override {
    ASSERT_EQ(played_.run("tap play_btn\ntap next_btns"), std::nullopt);
    game::Globe1& g = *played_.game().globe;
    for (int level = 1; level <= 6; ++level) g.GLOBE_ARR[size_t(level)] = 1;
    g.GLOBE_ARR[7] = 0;
    g.HitProcessArr[132] = 1;
    g.HitProcessArr[133] = 1;
    ASSERT_EQ(played_.run("tap HOMEBTN"), std::nullopt);
    ASSERT_EQ(played_.restartAndContinue(), std::nullopt);
    openStars();
  }

  void openStars() {
    ASSERT_EQ(played_.run("expect level == 7\ntap MainGameMc/Clip7/m62\ntap " + std::string(CHART) +
                          "/clickmc\nexpect label " + CHART + " == a2"),
              std::nullopt);
  }

  game::Level7& level() { return dynamic_cast<game::Level7&>(played_.game().level(7)); }
  ClipPtr chart() { return platform::replay::findClip(played_.stage(), CHART).clip; }
  // Where star i stands on the stage (its origin is its middle).
  Point star(int i) {
    ClipPtr s = platform::replay::findClip(played_.stage(), std::string(CHART) + "/m" + std::to_string(i)).clip;
    EXPECT_TRUE(s) << "star " << i;
    return s ? s->localToGlobal({0, 0}) : Point{};
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) played_.stage().tick();
  }
  platform::Stage& stage() { return played_.stage(); }
  bool solved() { return played_.game().globe->HitProcessArr[134] == 1; }
  // The right stroke in two long moves, the finger lifted some frames later: the chart is solved.
  void strokeTheConstellation() {
    stage().pointerDown(star(1));
    stage().pointerMove(star(6));
    stage().pointerMove(star(30));
    frames(12);
    stage().pointerUp(star(30));
    EXPECT_EQ(played_.settle(3000), std::nullopt);
    EXPECT_TRUE(solved());
  }

  reliability::PlayedGame played_;
};

TEST_F(StarChart, AQuickStrokeCrossesTheStarsItPassesInOrderOneAFrame) {
  // The finger is pressed on the first star and swept to the end of the top row and down the
  // right-hand column in two long moves, both before the next frame.
  stage().pointerDown(star(1));
  stage().pointerMove(star(6));
  stage().pointerMove(star(30));
  frames(1);
  EXPECT_EQ(level().M62_hitArr, std::vector<int>({1}));
  frames(1);
  EXPECT_EQ(level().M62_hitArr, std::vector<int>({1, 2}));
  frames(12);
  EXPECT_EQ(level().M62_hitArr, CONSTELLATION);
  // one line for each finished segment
  EXPECT_EQ(level().M62_eArr.size(), CONSTELLATION.size());
  stage().pointerUp(star(30));
  EXPECT_EQ(played_.settle(3000), std::nullopt);
  EXPECT_TRUE(solved());
  EXPECT_EQ(played_.run("expect label " + std::string(CHART) + " == a4"), std::nullopt);
}

TEST_F(StarChart, TheStarsPassedBeforeTheReleaseStillCountInOrder) {
  // The whole stroke between two frames, then the finger lifted at once.
  stage().pointerDown(star(1));
  stage().pointerMove(star(6));
  stage().pointerMove(star(30));
  stage().pointerUp(star(30));
  EXPECT_EQ(played_.settle(3000), std::nullopt);
  EXPECT_TRUE(solved());
}

TEST_F(StarChart, AWrongStrokeLeavesNoLineAndTheStarsTakeANewStroke) {
  const int childrenBefore = chart()->numChildren();
  // Starting on the second star: ten stars crossed, the first of them wrong.
  stage().pointerDown(star(2));
  stage().pointerMove(star(6));
  stage().pointerMove(star(30));
  stage().pointerMove(star(25));
  frames(20);
  EXPECT_GT(chart()->numChildren(), childrenBefore);  // the lines are drawn while the finger is down
  stage().pointerUp(star(25));
  frames(2);
  EXPECT_FALSE(solved());
  EXPECT_EQ(chart()->numChildren(), childrenBefore);
  EXPECT_TRUE(level().M62_hitArr.empty());
  EXPECT_TRUE(level().M62_eArr.empty());
  for (int i = 1; i <= game::Level7::M62_DOTS; ++i) {
    ClipPtr s = platform::replay::findClip(stage(), std::string(CHART) + "/m" + std::to_string(i)).clip;
    ASSERT_TRUE(s);
    EXPECT_EQ(s->var("enab", 0), 0) << "star " << i << " is still crossed";
  }
  // Moving the pointer with no finger down draws nothing.
  stage().pointerMove(star(1));
  frames(3);
  EXPECT_EQ(chart()->numChildren(), childrenBefore);

  strokeTheConstellation();
}

TEST_F(StarChart, TheChartClosedInTheMiddleOfAStrokeDrawsNoMoreAndTakesTheStrokeWhenOpenedAgain) {
  const Point sixth = star(6);
  stage().pointerDown(star(1));
  stage().pointerMove(star(4));
  frames(3);
  ASSERT_EQ(level().M62_hitArr, std::vector<int>({1, 2, 3}));
  // The chart goes away under the finger (the game closes it, as the down button does).
  stage().handleEvent([&] { played_.game().zoomShots->RESETFUN(); });
  frames(2);
  stage().pointerMove(sixth);
  frames(3);
  stage().pointerUp(sixth);
  frames(3);
  EXPECT_FALSE(solved());
  EXPECT_EQ(played_.run("expect zoom == 0"), std::nullopt);

  openStars();
  EXPECT_TRUE(level().M62_hitArr.empty());
  strokeTheConstellation();
}

}  // namespace
