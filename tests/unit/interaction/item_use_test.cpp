// The eight item-use handlers, through taps on their targets: the right item, a wrong item and
// no item at all, and the counting and multi-item rules.
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

// Selects an item in the panel, taps a target and checks what the use changed. A test fills the
// panel with hold or pickUp, opens a zoom shot where the target needs one, and goes through use,
// which selects, taps and waits. The results are read from the process list, the panel's list, the
// piece counts and the target's label and markers. Tests that cover several handlers or orders are
// parameterized, the others stand alone.
class ItemUseTest : public SceneTest {
 protected:
  // Opens the zoom shot (0: the target lies in the room) and leaves the target ready.
  void reach(int zoomShot) {
    if (zoomShot) open(zoomShot);
  }
  // The item must be in the panel and not yet selected, since a second tap on a selected slot
  // deselects it. A failed ASSERT_EQ ends only this helper; the calling test goes on. The wait
  // gives the target time to react before the caller reads its label.
  void use(int item, const std::string& target) {
    tapSlot(item);
    ASSERT_EQ(inventory().PAN_ID, item);
    EXPECT_TRUE(tap(target)) << target;
    wait(400);
  }
  // Looks at the panel's list, not at ObjectTakeArr, because a used single item leaves the list
  // but stays marked as taken.
  bool listed(int K) { return std::find(globe().array.begin(), globe().array.end(), K) != globe().array.end(); }
  // Goes through the listed items only, so the slot of an item that has just been used up needs a
  // check of its own, as in SingleItem.
  void expectNothingSelected() {
    EXPECT_FALSE(inventory().PAN_PRESSED);
    EXPECT_EQ(inventory().PAN_ID, 0);
    for (int K : globe().array) EXPECT_EQ(slot(K)->currentFrame(), 1) << "slot md" << K;
  }
  ClipPtr marker(const std::string& holder, const std::string& name) { return at(holder + "/" + name); }
};

// Every handler on its target in the test scene.
struct Target {
  const char* handler;
  int zoomShot;  // 0: in the room
  const char* tapArea;
  const char* clip;  // the clip that would play on
};
// The zoomShot column, not the handler's name, says where the target lies: ZoomShotSameAnimHit is
// tried on m13 in the room, so its entry has 0 and reach opens nothing.
const Target kTargets[] = {
    {"ZoomShotSingleHit", 1, "Clip1/m1/m1_1/hitMc", "Clip1/m1/m1_1"},
    {"LongShotSingleHit", 0, "Clip1/m10/hitMc", "Clip1/m10"},
    {"ZoomShotSameHit", 6, "Clip1/m6/m6_1/hitMc", "Clip1/m6/m6_1"},
    {"LongShotSameHit", 0, "Clip1/m11/hitMc", "Clip1/m11"},
    {"ZoomShotSameAnimHit", 0, "Clip1/m13/hitMc", "Clip1/m13"},
    {"LongShotSameAnimHit", 0, "Clip1/m12/hitMc", "Clip1/m12"},
    {"ZoomShotSingleHitMultipleMc", 7, "Clip1/m7/m7_1/hitMc", "Clip1/m7/m7_1"},
    {"ZoomShotMultipleHitMultipleMc", 9, "Clip1/m9/m9_1/hitMc", "Clip1/m9/m9_1"},
};

// Each case gets a fresh game of its own, and its name in the test's name.
template <typename Case>
class ItemUseCase : public ItemUseTest, public ::testing::WithParamInterface<Case> {};
// Works for any case type with a handler member. GoogleTest wants names that are unique within a
// suite and free of spaces and punctuation, so two cases of one suite cannot share a handler.
template <typename Case>
std::string handlerName(const ::testing::TestParamInfo<Case>& test) {
  return test.param.handler;
}

using WrongItem = ItemUseCase<Target>;

TEST_P(WrongItem, ChangesNothingButTheSelection) {
  const Target& t = GetParam();
  hold({99});  // an item no target of the scene takes
  reach(t.zoomShot);
  // Copied after the zoom shot is open, so that only the two taps below can make a difference: one
  // with nothing selected, one with item 99.
  const std::vector<int> processes = globe().HitProcessArr;
  const std::string before = label(t.clip);

  EXPECT_TRUE(tap(t.tapArea));  // nothing selected
  wait(400);
  expectNothingSelected();

  use(99, t.tapArea);
  expectNothingSelected();
  EXPECT_TRUE(listed(99));
  EXPECT_EQ(label(t.clip), before);
  EXPECT_EQ(globe().HitProcessArr, processes);
  EXPECT_TRUE(at(t.tapArea)->hasTap());  // still offered
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, WrongItem, ::testing::ValuesIn(kTargets), handlerName<Target>);

// The label in after is the one clip must show once item is used, and process is the index in
// HitProcessArr that must then be 1.
struct SingleUseCase {
  const char* handler;
  int zoomShot;
  int item;
  const char* tapArea;
  const char* clip;
  const char* after;
  int process;
};
using SingleItem = ItemUseCase<SingleUseCase>;

TEST_P(SingleItem, PlaysTheTargetOnAndLeavesThePanel) {
  const SingleUseCase& c = GetParam();
  hold({c.item, 99});
  reach(c.zoomShot);
  use(c.item, c.tapArea);
  EXPECT_EQ(label(c.clip), c.after);
  EXPECT_EQ(globe().HitProcessArr[size_t(c.process)], 1);
  EXPECT_FALSE(listed(c.item));
  EXPECT_EQ(globe().ObjectTakeArr[size_t(c.item)], 1);  // used, still taken
  EXPECT_EQ(slot(c.item)->currentFrame(), 1);
  EXPECT_EQ(globe().array, std::vector<int>{99});
  EXPECT_EQ(slot(99)->y(), at("pannals/content/nn0")->y());  // the gap closed
  expectNothingSelected();
}

INSTANTIATE_TEST_SUITE_P(Handlers, SingleItem,
                         ::testing::Values(SingleUseCase{"ZoomShotSingleHit", 1, 11, "Clip1/m1/m1_1/hitMc",
                                                         "Clip1/m1/m1_1", "a3", TestLevel::M1_FIRST},
                                           SingleUseCase{"LongShotSingleHit", 0, 2, "Clip1/m10/hitMc", "Clip1/m10",
                                                         "a3", TestLevel::M10_USED}),
                         handlerName<SingleUseCase>);

TEST_F(ItemUseTest, ATargetInAnExamineViewTakesAnotherItem) {
  hold({5, 18});
  // Item 5 is examinable, so this tap opens its view instead of selecting it. Item 18 can then be
  // selected from the panel while the view is open.
  tapSlot(5);
  wait(50);
  use(18, "InWind/in_1/hitMc");
  EXPECT_EQ(label("InWind/in_1"), "a3");
  EXPECT_EQ(globe().HitProcessArr[TestLevel::IN1_FIRST], 1);
  EXPECT_EQ(globe().array, std::vector<int>{5});
  EXPECT_EQ(label("InWind"), "a1");  // the view stays open
}

TEST_F(ItemUseTest, SameItemShowsAMarkerPerUseAndPlaysOnAfterTheLast) {
  pickUp("Clip1/obj10_1");
  pickUp("Clip1/obj10_2");
  ASSERT_EQ(globe().OBJECT10COUNT, 2);
  open(6);
  const std::string closeUp = "Clip1/m6/m6_1";
  EXPECT_FALSE(marker(closeUp, "s1")->visible());

  // Each use moves one piece from held to used: OBJECT10COUNT goes from 2 to 1 while
  // OBJECT10HITCOUNT goes to 1, and only the first entry of M6_USES is set. The object stays in
  // the panel because a piece is left.
  use(10, closeUp + "/hitMc");
  EXPECT_EQ(globe().OBJECT10HITCOUNT, 1);
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M6_USES[0]], 1);
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M6_USES[1]], 0);
  EXPECT_TRUE(marker(closeUp, "s1")->visible());
  EXPECT_FALSE(marker(closeUp, "s2")->visible());
  EXPECT_EQ(globe().OBJECT10COUNT, 1);
  EXPECT_TRUE(listed(10));
  EXPECT_EQ(slot(10)->child("stxt")->text()->text, "1");
  EXPECT_EQ(label(closeUp), "a1");  // not yet
  expectNothingSelected();

  // The marker survives closing and reopening, in the room and in the close-up.
  downButton();
  EXPECT_EQ(label("Clip1/m6/m6_2"), "a2");
  EXPECT_TRUE(marker("Clip1/m6/m6_2", "s1")->visible());
  EXPECT_FALSE(marker("Clip1/m6/m6_2", "s2")->visible());
  open(6);
  EXPECT_TRUE(marker(closeUp, "s1")->visible());
  EXPECT_FALSE(marker(closeUp, "s2")->visible());

  use(10, closeUp + "/hitMc");
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M6_USES[1]], 1);
  // At a count of 0 the object leaves the list and its taken mark is cleared as well, unlike a
  // single item, which keeps its 1 after use.
  EXPECT_EQ(globe().OBJECT10COUNT, 0);
  EXPECT_FALSE(listed(10));
  EXPECT_EQ(globe().ObjectTakeArr[10], 0);  // a piece found later puts it back
  EXPECT_EQ(label(closeUp), "a3");
  EXPECT_TRUE(at(closeUp + "/obj8_0")->hasTap());
  expectNothingSelected();
}

TEST_F(ItemUseTest, SameItemInTheRoomCountsWithItsOwnProcessList) {
  pickUp("Clip1/obj21_1");
  pickUp("Clip1/obj21_2");
  use(21, "Clip1/m11/hitMc");
  EXPECT_TRUE(at("Clip1/m11/s1")->visible());
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M11_USES[0]], 1);
  // Guards against the two targets sharing entries: a use on m11 must not count as one on m6.
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M6_USES[0]], 0);
  EXPECT_EQ(label("Clip1/m11"), "a1");
  use(21, "Clip1/m11/hitMc");
  EXPECT_TRUE(at("Clip1/m11/s2")->visible());
  EXPECT_EQ(label("Clip1/m11"), "a3");
  EXPECT_EQ(globe().OBJECT21HITCOUNT, 2);
}

// The pointer in processes must lead to at least two entries, one per use in the order of the
// uses; the case does not own them.
struct AnimatedUseCase {
  const char* handler;
  const char* clip;
  int item;
  std::vector<std::string> pieces;
  const int* processes;
  bool leavesPanel;  // the last piece held is used
};
using SameItemWithAnimation = ItemUseCase<AnimatedUseCase>;

TEST_P(SameItemWithAnimation, PlaysOneStageOnPerUse) {
  const AnimatedUseCase& c = GetParam();
  for (const std::string& p : c.pieces) pickUp("Clip1/" + p);
  const std::string target = std::string(c.clip) + "/hitMc";
  use(c.item, target);
  EXPECT_EQ(label(c.clip), "a2");
  EXPECT_EQ(globe().HitProcessArr[size_t(c.processes[0])], 1);
  EXPECT_EQ(globe().HitProcessArr[size_t(c.processes[1])], 0);
  use(c.item, target);
  EXPECT_EQ(label(c.clip), "a3");
  EXPECT_EQ(globe().HitProcessArr[size_t(c.processes[1])], 1);
  EXPECT_EQ(globe().hitCount(c.item), 2);
  // Two uses take two pieces: item 23 starts with three, keeps one and stays listed, while item 32
  // starts with two, ends at 0 and leaves the panel.
  EXPECT_EQ(globe().pieceCount(c.item), int(c.pieces.size()) - 2);
  EXPECT_EQ(listed(c.item), !c.leavesPanel);
  expectNothingSelected();
}

INSTANTIATE_TEST_SUITE_P(
    Handlers, SameItemWithAnimation,
    ::testing::Values(
        AnimatedUseCase{
            "LongShotSameAnimHit", "Clip1/m12", 23, {"obj23_1", "obj23_2", "obj23_3"}, TestLevel::M12_USES, false},
        AnimatedUseCase{"ZoomShotSameAnimHit", "Clip1/m13", 32, {"obj32_1", "obj32_2"}, TestLevel::M13_USES, true}),
    handlerName<AnimatedUseCase>);

using SeveralItems = ItemUseCase<std::vector<int>>;

TEST_P(SeveralItems, OnOneTargetInAnyOrder) {
  const std::vector<int>& order = GetParam();
  hold({13, 14, 15});
  open(7);
  const std::string closeUp = "Clip1/m7/m7_1";
  // Item 15 is held and can be selected, but this target takes only 13 and 14.
  use(15, closeUp + "/hitMc");  // not in the list: refused
  EXPECT_TRUE(listed(15));
  EXPECT_FALSE(marker(closeUp, "s_13")->visible());

  use(order[0], closeUp + "/hitMc");
  EXPECT_TRUE(marker(closeUp, "s_" + std::to_string(order[0]))->visible());
  EXPECT_FALSE(marker(closeUp, "s_" + std::to_string(order[1]))->visible());
  EXPECT_FALSE(listed(order[0]));
  EXPECT_EQ(label(closeUp), "a1");

  use(order[1], closeUp + "/hitMc");
  EXPECT_TRUE(marker(closeUp, "s_13")->visible());
  EXPECT_TRUE(marker(closeUp, "s_14")->visible());
  EXPECT_EQ(label(closeUp), "a3");
  // Checked only after both uses, so the same end state is demanded of either order.
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M7_DONE[0]], 1);
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M7_DONE[1]], 1);
  expectNothingSelected();
}

// The first item makes the name, giving Item13First and Item14First.
INSTANTIATE_TEST_SUITE_P(Orders, SeveralItems, ::testing::Values(std::vector<int>{13, 14}, std::vector<int>{14, 13}),
                         [](const auto& test) { return "Item" + std::to_string(test.param[0]) + "First"; });

TEST_F(ItemUseTest, EachItemOnItsOwnTapArea) {
  hold({16, 17});
  open(9);
  const std::string closeUp = "Clip1/m9/m9_1";
  use(16, closeUp + "/hitMc1");  // item 16 belongs on hitMc
  EXPECT_TRUE(listed(16));
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M9_DONE[0]], 0);
  // On this target a marker shows its item by going from frame 1 to frame 2, not by becoming
  // visible.
  EXPECT_EQ(marker(closeUp, "s_16")->currentFrame(), 1);
  expectNothingSelected();

  use(16, closeUp + "/hitMc");
  EXPECT_EQ(marker(closeUp, "s_16")->currentFrame(), 2);
  EXPECT_EQ(marker(closeUp, "s_17")->currentFrame(), 1);
  EXPECT_FALSE(listed(16));
  EXPECT_EQ(label(closeUp), "a1");
  use(17, closeUp + "/hitMc1");
  EXPECT_EQ(label(closeUp), "a3");
  EXPECT_EQ(marker(closeUp, "s_17")->currentFrame(), 2);
}

}  // namespace
}  // namespace testing_support
