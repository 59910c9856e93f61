// The panel's slots: selecting and deselecting, examinable items, the close button, removal.
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

// Taps the panel's slots and the close button in a test scene, then reads the outcome from the
// inventory's flags, the slots' frames and the clips' labels. PAN_PRESSED and PAN_ID tell of the
// selected item, INV_PRESSED and INV_ID of the examined one; a slot shows frame 2 while selected
// and 1 otherwise. The last test calls the removal directly, without a tap.
class InventoryTest : public SceneTest {};

TEST_F(InventoryTest, TapsOnSlotsSelectDeselectAndMoveTheSelection) {
  struct Case {
    std::vector<int> taps;
    int selected;  // 0: nothing
  } cases[] = {
      {{11}, 11}, {{11, 11}, 0}, {{11, 12}, 12}, {{11, 12, 12}, 0}, {{11, 12, 11}, 11},
  };
  hold({11, 12});
  // The cases share one game, so the reset at the end of each pass matters: with 11 left selected
  // by {11}, the two taps of {11, 11} would deselect and reselect it, ending at 11 instead of 0.
  for (const Case& c : cases) {
    for (int K : c.taps) tapSlot(K);
    SCOPED_TRACE(::testing::PrintToString(c.taps));
    EXPECT_EQ(inventory().PAN_PRESSED, c.selected != 0);
    EXPECT_EQ(inventory().PAN_ID, c.selected);
    for (int K : {11, 12}) EXPECT_EQ(slot(K)->currentFrame(), K == c.selected ? 2 : 1) << K;
    stage().handleEvent([&] {
      inventory().RESET_FUN();
      inventory().RESET_GO_FUN();
    });
  }
}

TEST_F(InventoryTest, AnExaminableItemOpensItsViewAndIsNeverSelected) {
  hold({5, 11});
  // Item 11 is selected first so that opening item 5's view has a selection to clear.
  tapSlot(11);
  tapSlot(5);
  wait(50);
  EXPECT_EQ(label("InWind"), "a1");
  EXPECT_EQ(label("InWind/in_1"), "a1");
  EXPECT_TRUE(at("CloseBtn")->visible());
  EXPECT_TRUE(inventory().INV_PRESSED);
  EXPECT_EQ(inventory().INV_ID, 5);
  EXPECT_EQ(inventory().INV_GO_NUM, 1);
  // Opening the view cleared the selection.
  EXPECT_FALSE(inventory().PAN_PRESSED);
  EXPECT_EQ(slot(11)->currentFrame(), 1);
  EXPECT_EQ(slot(5)->currentFrame(), 1);

  tapSlot(5);  // its own slot, while open: nothing
  wait(50);
  EXPECT_EQ(label("InWind"), "a1");
  EXPECT_FALSE(inventory().PAN_PRESSED);
  EXPECT_EQ(slot(5)->currentFrame(), 1);

  tapSlot(11);  // another item: selected, for use inside the view
  EXPECT_EQ(inventory().PAN_ID, 11);
}

TEST_F(InventoryTest, OutsideItsLevelAnExaminableItemIsSelectedLikeAnyOther) {
  game().shell->LEVEL_NUM = 2;  // item 5 is examinable in level 1 only
  hold({5});
  tapSlot(5);
  EXPECT_EQ(label("InWind"), "empty");
  EXPECT_EQ(inventory().PAN_ID, 5);
}

TEST_F(InventoryTest, TheCloseButtonBacksOutOfANestedViewThenClosesAndRefreshes) {
  globe().HitProcessArr[TestLevel::IN1_FIRST] = 1;
  hold({5});
  tapSlot(5);
  wait(50);
  ASSERT_EQ(label("InWind/in_1"), "a3");
  // The tap on clickmc goes one view deeper and leaves in_1 in CDOWNPARENT_CLIP, so two closes are
  // needed: the first returns to the outer view with INV_PRESSED still set, the second ends the
  // examining.
  EXPECT_TRUE(tap("InWind/in_1/clickmc"));
  wait(50);
  ASSERT_EQ(label("InWind/in_1"), "a4");
  EXPECT_EQ(zoom().CDOWNPARENT_CLIP, at("InWind/in_1"));

  EXPECT_TRUE(tap("CloseBtn"));
  wait(50);
  EXPECT_EQ(label("InWind"), "a1");
  EXPECT_EQ(label("InWind/in_1"), "a3");  // back at "a1", which skipped on
  EXPECT_TRUE(at("InWind/in_1/clickmc")->hasTap());
  EXPECT_FALSE(zoom().CDOWNPARENT_PRESSED);
  EXPECT_TRUE(inventory().INV_PRESSED);

  globe().HitProcessArr[TestLevel::M10_USED] = 1;  // shows only once the scene is rebuilt
  EXPECT_TRUE(tap("CloseBtn"));
  wait(50);
  EXPECT_EQ(label("InWind"), "empty");
  EXPECT_FALSE(at("CloseBtn")->visible());
  EXPECT_FALSE(inventory().INV_PRESSED);
  EXPECT_EQ(inventory().INV_ID, 0);
  EXPECT_EQ(inventory().INV_GO_NUM, 0);
  EXPECT_EQ(label("Clip1/m10"), "a3");
  EXPECT_EQ(globe().array, std::vector<int>{5});  // closing uses nothing up
}

TEST_F(InventoryTest, RemovingAnItemClosesTheGapAndKeepsItTaken) {
  hold({11, 12, 13});  // listed 13, 12, 11
  stage().handleEvent([&] { inventory().PANNAL_SPLICE_FUN(12, globe()); });
  EXPECT_EQ(globe().array, (std::vector<int>{13, 11}));
  EXPECT_EQ(globe().ObjectTakeArr[12], 1);
  EXPECT_EQ(slot(12)->x(), -500);
  EXPECT_EQ(slot(12)->y(), -100);
  // The place in the list decides the marker: 11 stood third, at nn2, and moves up to nn1 once 12
  // is out.
  EXPECT_EQ(slot(11)->y(), at("pannals/content/nn1")->y());

  stage().handleEvent([&] { inventory().PANNAL_SPLICE_FUN(99, globe()); });  // not listed: nothing
  EXPECT_EQ(globe().array, (std::vector<int>{13, 11}));
}

}  // namespace
}  // namespace testing_support
