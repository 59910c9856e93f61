// Level 8's ball catcher on the game's own artwork: the catcher's sweep, the ball step against
// the walls of the box, the two buttons and the end of the game, and that the step stops when
// the arcade is closed or the game page left.
#include <gtest/gtest.h>

#include <string>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/Level8.h"
#include "platform/display/stage.h"
#include "platform/replay/clip_paths.h"
#include "tests/unit/reliability/game_course.h"
#include "tests/unit/reliability/played_game.h"

namespace {

using platform::ClipPtr;

constexpr const char* CLOSE_UP = "MainGameMc/Clip8/m70/m70_1";

class BallCatcher : public ::testing::Test {
 protected:
  BallCatcher() : played_(reliability::gameArtwork()) {}

  // Room 8 with the game card already in: opening the arcade starts the game.
  void SetUp() override {
    ASSERT_EQ(played_.run("tap play_btn\ntap next_btns"), std::nullopt);
    game::Globe1& g = *played_.game().globe;
    for (int level = 1; level <= 7; ++level) g.GLOBE_ARR[size_t(level)] = 1;
    g.GLOBE_ARR[8] = 0;
    g.HitProcessArr[142] = 1;
    ASSERT_EQ(played_.run("tap HOMEBTN"), std::nullopt);
    ASSERT_EQ(played_.restartAndContinue(), std::nullopt);
    ASSERT_EQ(
        played_.run("expect level == 8\ntap MainGameMc/Clip8/m70\nexpect label " + std::string(CLOSE_UP) + " == a2"),
        std::nullopt);
  }

  game::Level8& level() { return dynamic_cast<game::Level8&>(played_.game().level(8)); }
  ClipPtr at(const std::string& below) {
    return platform::replay::findClip(played_.stage(), std::string(CLOSE_UP) + "/" + below).clip;
  }
  ClipPtr ball(int i) { return at("c" + std::to_string(i)); }
  void frames(int n) {
    for (int k = 0; k < n; ++k) played_.stage().tick();
  }
  // Puts ball i in the middle of the catcher's light, wherever the catcher is now.
  void intoLight(int i) {
    ClipPtr dd = at("MoveMc/dd");
    platform::Rect r = dd->worldBounds();
    ball(i)->setPosition(r.x + r.w / 2, r.y + r.h / 2);
  }
  void outOfLight(int i) {
    ClipPtr dd = at("MoveMc/dd");
    platform::Rect r = dd->worldBounds();
    ball(i)->setPosition(r.x + r.w / 2 > 495 ? 300 : 690, 215);
  }
  std::optional<std::string> run(const std::string& lines) { return played_.run(lines); }

  reliability::PlayedGame played_;
};

TEST_F(BallCatcher, TheCatcherSweepsFromEndToEndAndStandsStillElsewhere) {
  ClipPtr catcher = at("MoveMc");
  ASSERT_TRUE(catcher);
  EXPECT_EQ(catcher->x(), -210);
  frames(1);
  EXPECT_EQ(catcher->x(), -209);
  frames(419);
  EXPECT_EQ(catcher->x(), 210);
  frames(1);
  EXPECT_EQ(catcher->x(), 209);
  frames(419);
  EXPECT_EQ(catcher->x(), -210);
  frames(2);
  EXPECT_EQ(catcher->x(), -208);

  // Placed between its ends before it has started, it never moves.
  catcher->var("RightProcess") = 0;
  catcher->var("LeftProcess") = 0;
  catcher->setX(0);
  frames(30);
  EXPECT_EQ(catcher->x(), 0);
}

TEST_F(BallCatcher, AWallTurnsTheBallOnItsOwnAxisAndSetsItsHeading) {
  // The box's walls: left x 226-236, right 754-764, top y 100-110, bottom 320-330. A ball is 26
  // across (28 with its rim). Ball 1 moves 3 pixels a frame, ball 5 four.
  struct Case {
    const char* what;
    int ball;
    double x, y, curx, cury;
    double wantX, wantY, wantCurx, wantCury, wantDirX, wantDirY, wantRotation;
  };
  const Case cases[] = {
      {"free in the box: left and up", 1, 400, 200, 0, 0, 397, 197, 0, 0, 1, 1, 0},
      {"free, at its own speed", 5, 400, 200, 0, 0, 396, 196, 0, 0, 1, 1, 0},
      {"left wall, no other wall yet", 1, 248, 200, 0, 0, 251, 200, -1, 0, -1, 1, -90},
      {"left wall after the top", 1, 248, 200, 0, -1, 251, 200, -1, -1, -1, 1, 180},
      {"left wall after the bottom", 1, 248, 200, 0, 1, 251, 200, -1, 1, -1, 1, 90},
      {"right wall after the top", 1, 742, 200, 0, -1, 739, 200, 1, -1, 1, 1, -90},
      {"right wall after the bottom", 1, 742, 200, 0, 1, 739, 200, 1, 1, 1, 1, 0},
      {"right wall, no other wall yet", 1, 742, 200, 0, 0, 739, 200, 1, 0, 1, 1, -90},
      {"top wall after the left", 1, 400, 122, -1, 0, 400, 125, -1, -1, 1, -1, 180},
      {"top wall after the right", 1, 400, 122, 1, 0, 400, 125, 1, -1, 1, -1, -90},
      {"bottom wall after the left", 1, 400, 308, -1, 0, 400, 305, -1, 1, 1, 1, 90},
      {"bottom wall after the right", 1, 400, 308, 1, 0, 400, 305, 1, 1, 1, 1, 0},
      {"bottom wall, no other wall yet", 1, 400, 308, 0, 0, 400, 305, 0, 1, 1, 1, -90},
      {"a corner: the left wall comes first", 1, 248, 122, 0, 0, 251, 122, -1, 0, -1, 1, -90},
      {"outside the box: moves on", 1, 100, 450, 0, 0, 97, 447, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClipPtr b = ball(c.ball);
    ASSERT_TRUE(b);
    b->setPosition(c.x, c.y);
    b->setRotation(0);
    b->var("curx") = c.curx;
    b->var("cury") = c.cury;
    b->var("M70_directionX") = 1;
    b->var("M70_directionY") = 1;
    frames(1);
    EXPECT_EQ(b->x(), c.wantX);
    EXPECT_EQ(b->y(), c.wantY);
    EXPECT_EQ(b->var("curx", 9), c.wantCurx);
    EXPECT_EQ(b->var("cury", 9), c.wantCury);
    EXPECT_EQ(b->var("M70_directionX", 9), c.wantDirX);
    EXPECT_EQ(b->var("M70_directionY", 9), c.wantDirY);
    EXPECT_EQ(b->rotation(), c.wantRotation);
  }
}

TEST_F(BallCatcher, AfterTheLeftWallABallHeadsRightUntilTheRightWall) {
  ClipPtr b = ball(1);
  b->setPosition(248, 215);
  frames(1);  // the left wall
  const double y = b->y();
  frames(10);
  EXPECT_EQ(b->x(), 251 + 30);
  EXPECT_EQ(b->y(), y - 30);  // still up: only its own axis turned
  EXPECT_EQ(b->var("M70_directionX", 0), -1);
}

TEST_F(BallCatcher, AButtonCatchesTheLowestNumberedBallOfItsColourInTheLight) {
  // The screen shows the catches so far, from the count the rules keep.
  EXPECT_EQ(at("CatchTxt")->text()->text, "Caught 0 of 6");
  for (int i = 1; i <= 6; ++i) outOfLight(i);
  intoLight(2);
  intoLight(3);
  ASSERT_EQ(run(std::string("tap ") + CLOSE_UP + "/GreenMc"), std::nullopt);
  EXPECT_FALSE(ball(2)->visible());
  EXPECT_EQ(ball(2)->var("hitted", 0), 1);
  EXPECT_TRUE(ball(3)->visible());
  EXPECT_EQ(level().M70_HitCount, 1);
  EXPECT_EQ(at("CatchTxt")->text()->text, "Caught 1 of 6");

  // A red button finds no red ball in the light: nothing happens, and the green ones are not its.
  ASSERT_EQ(run(std::string("tap ") + CLOSE_UP + "/RedMc"), std::nullopt);
  EXPECT_TRUE(ball(3)->visible());
  EXPECT_EQ(level().M70_HitCount, 1);

  intoLight(3);
  ASSERT_EQ(run(std::string("tap ") + CLOSE_UP + "/GreenMc"), std::nullopt);
  EXPECT_FALSE(ball(3)->visible());
  EXPECT_EQ(level().M70_HitCount, 2);
  EXPECT_EQ(at("CatchTxt")->text()->text, "Caught 2 of 6");

  // A caught ball stays caught and out of the step.
  const double x = ball(2)->x();
  frames(5);
  EXPECT_EQ(ball(2)->x(), x);
}

TEST_F(BallCatcher, TheSixthCatchEndsTheGameWhicheverButtonMakesIt) {
  for (int i : {4, 5, 6, 1, 2, 3}) {
    SCOPED_TRACE("ball " + std::to_string(i));
    for (int j = 1; j <= 6; ++j)
      if (j != i) outOfLight(j);
    intoLight(i);
    ASSERT_EQ(run(std::string("tap ") + CLOSE_UP + (i <= 3 ? "/GreenMc" : "/RedMc")), std::nullopt);
    EXPECT_FALSE(ball(i)->visible());
  }
  EXPECT_EQ(level().M70_HitCount, 6);
  EXPECT_FALSE(at("GreenMc")->hasTap());
  EXPECT_FALSE(at("RedMc")->hasTap());
  EXPECT_EQ(level().M70_CLIP, nullptr);
  EXPECT_EQ(run("expect locked == 1\nexpect process 143 == 0"), std::nullopt);
  EXPECT_EQ(run("wait 1000\nexpect label " + std::string(CLOSE_UP) +
                " == a4\nexpect process 143 == 1\n"
                "expect clickable " +
                CLOSE_UP + "/obj83_0 == 1\nexpect locked == 0"),
            std::nullopt);
}

TEST_F(BallCatcher, ClosingTheArcadeStopsTheGameAndOpeningItStartsAfresh) {
  intoLight(1);
  ASSERT_EQ(run(std::string("tap ") + CLOSE_UP + "/GreenMc"), std::nullopt);
  ASSERT_EQ(level().M70_HitCount, 1);
  ClipPtr old = ball(4);
  ASSERT_EQ(run("tap MainGameMc/DownBtn\nexpect zoom == 0"), std::nullopt);
  EXPECT_EQ(level().M70_CLIP, nullptr);  // detached at once
  const double x = old->x(), y = old->y();
  frames(5);
  EXPECT_EQ(old->x(), x);
  EXPECT_EQ(old->y(), y);

  ASSERT_EQ(run("tap MainGameMc/Clip8/m70\nexpect label " + std::string(CLOSE_UP) + " == a2"), std::nullopt);
  EXPECT_EQ(level().M70_HitCount, 0);
  EXPECT_NE(level().M70_CLIP, nullptr);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_TRUE(ball(i)->visible()) << i;
    EXPECT_EQ(ball(i)->var("hitted", 9), 0) << i;
  }
  EXPECT_EQ(at("MoveMc")->x(), -210);
  frames(1);
  EXPECT_EQ(at("MoveMc")->x(), -209);  // one step a frame, not two
}

TEST_F(BallCatcher, NoBallMovesOnceTheGamePageIsLeft) {
  ClipPtr b = ball(1);
  ASSERT_EQ(run("tap HOMEBTN\nexpect screen == a2"), std::nullopt);
  const double x = b->x(), y = b->y();
  frames(10);
  EXPECT_EQ(b->x(), x);
  EXPECT_EQ(b->y(), y);
  EXPECT_EQ(level().M70_CLIP, nullptr);
  EXPECT_TRUE(played_.stage().errors().empty());
}

}  // namespace
