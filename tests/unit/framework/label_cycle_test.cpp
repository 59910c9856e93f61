// The framework's conventions: everything a clip shows is derived again from the flags, so a
// re-opened close-up, a refresh, a restart or a second level start lands where play left off.
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

class LabelCycleTest : public SceneTest {
 protected:
  void setDone(std::initializer_list<int> ps) {
    for (int p : ps) globe().HitProcessArr[size_t(p)] = 1;
  }
  void levelStartAgain() {
    stage().handleEvent([&] { game().shell->GAME_MC_CHECK_FUN(); });
  }
};

TEST_F(LabelCycleTest, AReopenedCloseUpShowsTheStageReachedWithItsTarget) {
  hold({11, 12});
  open(1);
  tapSlot(11);
  tap("Clip1/m1/m1_1/hitMc");
  wait(300);
  downButton();
  open(1);
  EXPECT_EQ(label("Clip1/m1/m1_1"), "a3");
  EXPECT_TRUE(at("Clip1/m1/m1_1/hitMc1")->hasTap());
  EXPECT_FALSE(inputLocked());
}

TEST_F(LabelCycleTest, AFinishedCloseUpOpensAtItsFinalLabelWithWhatIsLeftToTake) {
  setDone({TestLevel::M6_USES[0], TestLevel::M6_USES[1]});
  globe().ObjectTakeArr[8] = 1;
  open(6);
  EXPECT_EQ(label("Clip1/m6/m6_1"), "a3");
  EXPECT_FALSE(at("Clip1/m6/m6_1/obj8_0")->visible());
  EXPECT_FALSE(at("Clip1/m6/m6_1/obj8_0")->hasTap());
  EXPECT_TRUE(at("Clip1/m6/m6_1/obj9_0")->visible());
  EXPECT_TRUE(at("Clip1/m6/m6_1/obj9_0")->hasTap());
}

struct LongShotCase {
  std::vector<int> done;
  const char* state;
};
class LongShotRules : public LabelCycleTest, public ::testing::WithParamInterface<LongShotCase> {};

TEST_P(LongShotRules, FirstMatchFirst) {
  for (int p : GetParam().done) globe().HitProcessArr[size_t(p)] = 1;
  levelStartAgain();
  EXPECT_EQ(label("Clip1/m1/m1_2"), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongShotRules,
                         ::testing::Values(LongShotCase{{}, "a1"}, LongShotCase{{TestLevel::M1_FIRST}, "a2"},
                                           LongShotCase{{TestLevel::M1_FIRST, TestLevel::M1_SECOND}, "a3"},
                                           LongShotCase{{TestLevel::M1_SECOND}, "a3"}),
                         [](const auto& test) {
                           std::string name = "Done";
                           for (int p : test.param.done) name += "_" + std::to_string(p);
                           return name + "Shows_" + test.param.state;
                         });

TEST_F(LabelCycleTest, APictureInTheLongShotHidesOnceItsObjectIsTaken) {
  setDone({TestLevel::M1_FIRST, TestLevel::M1_SECOND});
  levelStartAgain();
  EXPECT_TRUE(at("Clip1/m1/m1_2/obj5_0")->visible());
  globe().ObjectTakeArr[5] = 1;
  levelStartAgain();
  EXPECT_FALSE(at("Clip1/m1/m1_2/obj5_0")->visible());
  EXPECT_FALSE(at("Clip1/m1/m1_2/obj5_0")->hasTap());  // pictures in the room are never picked up
}

TEST_F(LabelCycleTest, RunningTheLevelStartAgainLeavesEveryTapActingOnce) {
  hold({2, 11});
  levelStartAgain();
  levelStartAgain();
  // Slots: a second handler would toggle the selection straight back.
  tapSlot(11);
  EXPECT_EQ(inventory().PAN_ID, 11);
  tapSlot(11);
  // A collectible counts once.
  pickUp("Clip1/obj12_0");
  EXPECT_EQ(globe().array, (std::vector<int>{12, 11, 2}));
  EXPECT_EQ(services().sound.plays("object"), 1);
  // A zoom shot opens once, and its puzzle, wired again while open, counts one press.
  open(3);
  levelStartAgain();
  levelStartAgain();
  wait(50);
  EXPECT_TRUE(tap("Clip1/m3/m3_1/c3"));
  EXPECT_EQ(level().M3.ORDER_COUNT, 1);
  downButton();
  // A target in the room takes its item once.
  tapSlot(2);
  EXPECT_TRUE(tap("Clip1/m10/hitMc"));
  wait(300);
  EXPECT_EQ(label("Clip1/m10"), "a3");
  EXPECT_EQ(globe().array, (std::vector<int>{12, 11}));
  EXPECT_TRUE(errors().empty());
}

TEST_F(LabelCycleTest, AStepThatOpensAHotspotRewiresTheSceneOnce) {
  hold({2});
  tapSlot(2);
  tap("Clip1/m10/hitMc");
  wait(300);
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M10_GUARD], 1);
  EXPECT_TRUE(at("Clip1/m5")->hasTap());
  // Later starts skip straight to the end of m10 and leave the guard as it is.
  open(5);
  downButton();
  levelStartAgain();
  EXPECT_EQ(label("Clip1/m10"), "a3");
  EXPECT_FALSE(inputLocked());
}

TEST_F(LabelCycleTest, AFinishedLastStepShowsTheRightArrowAgainAfterARestart) {
  hold({15});
  open(8);
  tapSlot(15);
  tap("Clip1/m8/m8_1/hitMc");
  wait(300);
  ASSERT_TRUE(at("RightBtn")->visible());
  game().shell->BtnVisibleArray[1][1] = 0;  // as if never checked: the level start must check again
  globe().Btn_VisibleArray[1][1] = 0;
  restart();
  EXPECT_TRUE(at("RightBtn")->visible());
  EXPECT_EQ(label("Clip1/m8/m8_2"), "a2");
  EXPECT_EQ(at("Clip1/m8")->currentFrame(), 1);
}

TEST_F(LabelCycleTest, APlainTapAreaActsOnceAndIsThenNotClickable) {
  globe().HitProcessArr[TestLevel::IN1_FIRST] = 1;
  hold({5});
  tapSlot(5);
  wait(50);
  EXPECT_TRUE(tap("InWind/in_1/clickmc"));
  wait(50);
  ASSERT_EQ(label("InWind/in_1"), "a4");
  ClipPtr area = at("InWind/in_1/clickmc1");
  EXPECT_TRUE(tap(area));
  EXPECT_FALSE(area->hasTap());
  EXPECT_FALSE(area->buttonMode);
  wait(300);
  EXPECT_EQ(label("InWind/in_1"), "a6");
  EXPECT_EQ(globe().HitProcessArr[TestLevel::IN1_SECOND], 1);
  EXPECT_FALSE(zoom().CDOWNPARENT_PRESSED);
  EXPECT_FALSE(inputLocked());
  EXPECT_TRUE(at("InWind/in_1/obj6_0")->hasTap());
}

TEST_F(LabelCycleTest, AStageLocksInputFromItsLockLabelToItsFinalLabel) {
  hold({11});
  open(1);
  tapSlot(11);
  tap("Clip1/m1/m1_1/hitMc");
  EXPECT_TRUE(inputLocked());
  EXPECT_FALSE(tap("DownBtn"));  // the player cannot leave halfway
  wait(300);
  EXPECT_FALSE(inputLocked());
  EXPECT_EQ(globe().TopCount, 1);
}

}  // namespace
}  // namespace testing_support
