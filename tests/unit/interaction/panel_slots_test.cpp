// The items panel and the examine view on the game's own artwork: the rows of slots sit closer
// than a fingertip is tall, so neighbouring rows' hit areas overlap a little, and a tap there must
// go to the slot whose centre is nearer, not to whichever is drawn on top; an item's hit area may
// reach past the floor's edge, and must not be taken from under an open view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"
#include "platform/replay/clip_paths.h"
#include "tests/unit/reliability/game_course.h"
#include "tests/unit/reliability/played_game.h"

namespace {

using platform::ClipPtr;
using platform::Point;

class PanelSlots : public ::testing::Test {
 protected:
  PanelSlots() : played_(reliability::gameArtwork()) {}

  void SetUp() override {
    ASSERT_EQ(played_.run("tap play_btn\ntap next_btns\nexpect level == 1"), std::nullopt);
    // 12 in the first row's left slot, 13 beside it, 11 below 12; md12 is drawn over md11.
    played_.stage().handleEvent([&] {
      game::Globe1& g = *played_.game().globe;
      for (int K : {11, 12, 13}) g.ObjectTakeArr[size_t(K)] = 1;
      g.array = {12, 13, 11};
      played_.game().shell->ARRANGE_FUN();
    });
  }

  ClipPtr clip(const std::string& path) {
    ClipPtr c = platform::replay::findClip(played_.stage(), "MainGameMc/pannals/" + path).clip;
    EXPECT_TRUE(c) << path;
    return c;
  }
  game::InventoryClass& inventory() { return *played_.game().inventory; }

  reliability::PlayedGame played_;
};

TEST_F(PanelSlots, ATapBetweenTwoRowsGoesToTheNearerSlotWhicheverLiesOnTop) {
  ClipPtr content = clip("content"), upper = clip("content/md12"), lower = clip("content/md11");
  ASSERT_TRUE(content && upper && lower);
  ASSERT_EQ(upper->x(), lower->x());
  const double middle = (upper->y() + lower->y()) / 2;
  auto onStage = [&](double fromMiddle) { return content->localToGlobal({upper->x(), middle + fromMiddle}); };

  // The fixture shows the fault only where the rows' hit areas do overlap, the upper on top.
  bool upperOnTop = false;
  for (platform::Clip* c = played_.stage().hitTest(onStage(1)).target; c; c = c->parent())
    upperOnTop = upperOnTop || c == upper.get();
  ASSERT_TRUE(upperOnTop);

  struct Case {
    double fromMiddle;  // content px, downwards
    int selected;
  } cases[] = {{-1, 12}, {1, 11}, {lower->y() - middle, 11}, {upper->y() - middle, 12}, {-26, 12}, {26, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fromMiddle);
    Point p = onStage(c.fromMiddle);
    played_.stage().pointerDown(p);
    played_.stage().pointerUp(p);
    EXPECT_EQ(inventory().PAN_ID, c.selected);
    EXPECT_EQ(clip("content/md" + std::to_string(c.selected))->currentFrame(), 2);
    EXPECT_EQ(clip(c.selected == 12 ? "content/md11" : "content/md12")->currentFrame(), 1);
    played_.stage().handleEvent([&] {
      inventory().RESET_FUN();
      inventory().RESET_GO_FUN();
    });
  }
}

// Room 3 with the notebook (item 22) open in its view: the green gem on the floor reaches a little
// past the floor's edge, below the view's cover. A tap there must not take the gem, which would
// use the examined notebook up.
TEST(ExamineView, NothingOfTheRoomIsTakenFromUnderAnOpenView) {
  reliability::PlayedGame played(reliability::gameArtwork());
  ASSERT_EQ(played.run("tap play_btn\ntap next_btns"), std::nullopt);
  {
    game::Globe1& saved = *played.game().globe;
    for (int level = 1; level <= 2; ++level) saved.GLOBE_ARR[size_t(level)] = 1;
    saved.GLOBE_ARR[3] = 0;
    saved.ObjectTakeArr[22] = 1;
    saved.array = {22};
  }
  ASSERT_EQ(played.run("tap HOMEBTN"), std::nullopt);
  ASSERT_EQ(played.restartAndContinue(), std::nullopt);
  game::Globe1& g = *played.game().globe;  // the continued app's
  ASSERT_EQ(played.run("expect level == 3\ntap-item 22\nexpect label MainGameMc/InWind == a2"), std::nullopt);

  ClipPtr gem = platform::replay::findClip(played.stage(), "MainGameMc/Clip3/obj26_0").clip;
  ASSERT_TRUE(gem && gem->visible());
  const platform::Rect box = gem->worldBounds();
  ASSERT_GT(box.bottom(), 430) << "the fixture needs an item reaching below the view";
  const Point below{box.x + box.w / 2, (430 + box.bottom()) / 2};
  played.stage().pointerDown(below);
  played.stage().pointerUp(below);
  EXPECT_EQ(played.settle(3000), std::nullopt);
  EXPECT_EQ(g.ObjectTakeArr[26], 0);
  EXPECT_EQ(g.array, (std::vector<int>{22}));
  EXPECT_EQ(played.run("expect label MainGameMc/InWind == a2"), std::nullopt);
}

}  // namespace
