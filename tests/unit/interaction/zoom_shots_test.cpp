// Zoom shots: opening and closing, the saved open zoom shot, the down button's back-out, the
// level action's close, exhausted hotspots, and the navigation buttons.
#include "packages/Game_Process/Navigation.h"
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

class ZoomShotTest : public SceneTest {
 protected:
  // The stacking position among the scene's children; the highest index, numChildren() - 1, is the
  // front.
  int indexOf(int K) { return scene()->childIndex(at("Clip1/m" + std::to_string(K)).get()); }
  // A clip that does not exist counts as hidden, so expecting false also passes for a missing
  // button.
  bool visible(const std::string& path) { return at(path) && at(path)->visible(); }
  // All four buttons must match at once. The arguments run right, left, up, down, like entries 1
  // to 4 of a BtnVisibleArray row.
  bool shownButtons(bool right, bool left, bool up, bool down) {
    return visible("RightBtn") == right && visible("LeftBtn") == left && visible("UpBtn") == up &&
           visible("DownBtn") == down;
  }
};

TEST_F(ZoomShotTest, OpeningBringsTheCloseUpToTheFrontAndKeepsItInTheState) {
  // Read before opening, because opening moves the clip to the front. IdNum must then hold this
  // old index, the place the close-up goes back to.
  const int home = indexOf(3);
  open(3);
  EXPECT_EQ(at("Clip1/m3")->currentFrame(), 2);
  EXPECT_EQ(indexOf(3), scene()->numChildren() - 1);
  EXPECT_EQ(globe().TopCount, 3);
  EXPECT_EQ(globe().IdNum, home);
  EXPECT_TRUE(zoom().DOWNPRESSED);
  EXPECT_TRUE(shownButtons(false, false, false, true));
  // The other zoom shots lie under the close-up: a tap where m1 stands reaches the close-up.
  EXPECT_FALSE(tap("Clip1/m1"));
  EXPECT_EQ(globe().TopCount, 3);
}

TEST_F(ZoomShotTest, DownButtonPutsTheZoomShotBackClearsTheSelectionAndRewires) {
  hold({11});
  const int home = indexOf(1);
  open(1);
  // Selecting an item first gives the down button something to clear; the assertion stops the test
  // if nothing was selected.
  tapSlot(11);
  ASSERT_EQ(inventory().PAN_ID, 11);
  downButton();
  EXPECT_EQ(indexOf(1), home);
  EXPECT_EQ(at("Clip1/m1")->currentFrame(), 1);
  EXPECT_EQ(globe().TopCount, 0);
  EXPECT_EQ(globe().IdNum, 0);
  EXPECT_FALSE(zoom().DOWNPRESSED);
  EXPECT_EQ(zoom().MClip, nullptr);
  EXPECT_FALSE(inventory().PAN_PRESSED);
  EXPECT_EQ(slot(11)->currentFrame(), 1);
  EXPECT_TRUE(shownButtons(false, false, false, false));
  EXPECT_TRUE(at("Clip1/m1")->hasTap());
  // Opening it again shows that the handler put back by the down button works, not merely that one
  // is there.
  open(1);
  EXPECT_EQ(globe().TopCount, 1);
}

TEST_F(ZoomShotTest, LongShotShowsTheStateReachedWhenClosed) {
  hold({11});
  open(1);
  tapSlot(11);
  tap("Clip1/m1/m1_1/hitMc");
  wait(300);
  downButton();
  // The long shot's own clip, m1_2, is checked here, not the close-up's m1_1. The same step moves
  // both: m1_1 ends at a3 and m1_2 at a2.
  EXPECT_EQ(label("Clip1/m1/m1_2"), "a2");
}

TEST_F(ZoomShotTest, RestartWithAZoomShotOpenReopensItsCloseUpAtTheStageReached) {
  hold({11, 12});
  const int home = indexOf(1);
  open(1);
  tapSlot(11);
  tap("Clip1/m1/m1_1/hitMc");
  wait(300);
  ASSERT_EQ(label("Clip1/m1/m1_1"), "a3");

  restart();
  EXPECT_EQ(at("Clip1/m1")->currentFrame(), 2);
  EXPECT_EQ(label("Clip1/m1/m1_1"), "a3");
  EXPECT_TRUE(at("Clip1/m1/m1_1/hitMc1")->hasTap());
  EXPECT_EQ(indexOf(1), scene()->numChildren() - 1);
  EXPECT_TRUE(shownButtons(false, false, false, true));
  EXPECT_FALSE(inputLocked());
  // While the reopened close-up is up no other zoom shot is wired, so the down button has to bring
  // their handlers back.
  for (int K = 2; K <= 9; ++K) EXPECT_FALSE(at("Clip1/m" + std::to_string(K))->hasTap()) << K;

  downButton();
  EXPECT_EQ(indexOf(1), home);  // the saved stacking position means the same after the restart
  EXPECT_EQ(label("Clip1/m1/m1_2"), "a2");
  // Zoom shot 5 is left out because it starts exhausted and gets no handler from the re-wire.
  for (int K : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_TRUE(at("Clip1/m" + std::to_string(K))->hasTap()) << K;
}

TEST_F(ZoomShotTest, DownButtonBacksOutOfANestedViewFirst) {
  open(2);
  tap("Clip1/m2/m2_1/clickmc");
  wait(50);
  ASSERT_EQ(label("Clip1/m2/m2_1"), "a2");
  EXPECT_EQ(zoom().DOWNPARENT_CLIP, at("Clip1/m2/m2_1"));
  // The first press only takes the nested view from a2 back to a1, and m2 stays on frame 2.
  // DOWNPARENT_PRESSED has to be cleared by it, or the second press would go to the nested view
  // again instead of closing m2.
  downButton();
  EXPECT_EQ(label("Clip1/m2/m2_1"), "a1");
  EXPECT_EQ(at("Clip1/m2")->currentFrame(), 2);
  EXPECT_FALSE(zoom().DOWNPARENT_PRESSED);
  EXPECT_TRUE(at("Clip1/m2/m2_1/clickmc")->hasTap());
  downButton();
  EXPECT_EQ(at("Clip1/m2")->currentFrame(), 1);
  EXPECT_EQ(globe().TopCount, 0);
}

TEST_F(ZoomShotTest, FinresClosesWithoutRewiringAndLeavesTheSelection) {
  hold({11});
  open(1);
  tapSlot(11);
  // Calling FINRES_FUN directly separates the close made by a level action from the down button's.
  // Both reset TopCount, IdNum and MClip, but this one keeps item 11 selected (slot on frame 2)
  // and gives m1 no handler.
  stage().handleEvent([&] { zoom().FINRES_FUN(); });
  wait(50);
  EXPECT_EQ(at("Clip1/m1")->currentFrame(), 1);
  EXPECT_FALSE(at("Clip1/m1")->hasTap());
  EXPECT_FALSE(visible("DownBtn"));
  EXPECT_EQ(globe().TopCount, 0);
  EXPECT_EQ(globe().IdNum, 0);
  EXPECT_EQ(zoom().MClip, nullptr);
  EXPECT_TRUE(inventory().PAN_PRESSED);
  EXPECT_EQ(inventory().PAN_ID, 11);
  EXPECT_EQ(slot(11)->currentFrame(), 2);
}

TEST_F(ZoomShotTest, LastStepClosesItsZoomShotOnceAndShowsTheRightArrow) {
  hold({15});
  open(8);
  tapSlot(15);
  // No down button is pressed in this part: the step started by this tap closes m8 itself before
  // the wait ends.
  tap("Clip1/m8/m8_1/hitMc");
  wait(300);
  EXPECT_EQ(at("Clip1/m8")->currentFrame(), 1);  // closed by its own final action
  EXPECT_EQ(label("Clip1/m8/m8_2"), "a2");
  EXPECT_FALSE(inputLocked());
  EXPECT_TRUE(visible("RightBtn"));  // the exit check of the room's action
  EXPECT_EQ(game().shell->BtnVisibleArray[1][1], 1);
  EXPECT_FALSE(at("Clip1/m8")->hasTap());
  // Exhausted from now on: the next re-wire leaves it not clickable.
  open(1);
  // The down button re-wires the zoom shots, which is what puts the exhausted state of m8 to the
  // test.
  downButton();
  EXPECT_FALSE(at("Clip1/m8")->hasTap());
}

// Reopened by a restart, the close-up had no wired zoom shots around it; closing itself, it
// must not leave the room with none that reacts (the down button is gone by then).
TEST_F(ZoomShotTest, ACloseUpReopenedByARestartThatClosesItselfLeavesTheOthersWired) {
  hold({15});
  open(8);
  // Restarting before item 15 is used leaves the final step still to be played in the reopened
  // close-up.
  restart();
  ASSERT_EQ(at("Clip1/m8")->currentFrame(), 2);
  // Confirms the starting point; were the others wired already, the check after the close would
  // prove nothing.
  for (int K : {1, 2, 3}) ASSERT_FALSE(at("Clip1/m" + std::to_string(K))->hasTap()) << K;
  tapSlot(15);
  tap("Clip1/m8/m8_1/hitMc");
  wait(300);
  EXPECT_EQ(at("Clip1/m8")->currentFrame(), 1);
  EXPECT_FALSE(visible("DownBtn"));
  EXPECT_FALSE(at("Clip1/m8")->hasTap()) << "the one just closed keeps no handler, as in uninterrupted play";
  // Left out are 5, which starts exhausted, and 8, which has just closed itself.
  for (int K : {1, 2, 3, 4, 6, 7, 9}) EXPECT_TRUE(at("Clip1/m" + std::to_string(K))->hasTap()) << K;
  open(1);
  EXPECT_EQ(globe().TopCount, 1);
  downButton();
  EXPECT_FALSE(at("Clip1/m8")->hasTap());
}

TEST_F(ZoomShotTest, AZoomShotThatStartsExhaustedOpensOnlyAfterTheStepThatOpensIt) {
  ASSERT_EQ(globe().CompleteArr[5], 1);
  EXPECT_FALSE(at("Clip1/m5")->hasTap());
  // The result of the tap is ignored on purpose; what counts is that m5 stays on frame 1 and
  // TopCount stays 0.
  tap("Clip1/m5");
  wait(50);
  EXPECT_EQ(at("Clip1/m5")->currentFrame(), 1);
  EXPECT_EQ(globe().TopCount, 0);

  hold({2});
  tapSlot(2);
  tap("Clip1/m10/hitMc");
  wait(300);
  EXPECT_EQ(label("Clip1/m10"), "a3");
  // Using item 2 on m10 clears the exhausted mark of m5 and wires it in the same step, so no other
  // zoom shot has to be opened and closed first.
  EXPECT_EQ(globe().CompleteArr[5], 0);
  EXPECT_EQ(label("Clip1/m5/m5_2"), "a2");
  EXPECT_TRUE(at("Clip1/m5")->hasTap());
  open(5);
  EXPECT_EQ(globe().TopCount, 5);
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M5_SEEN], 1);
}

TEST_F(ZoomShotTest, SettingAnExhaustedZoomShotOpenDoesNotReopenItWhileItsFlagsAreDone) {
  // CompleteArr is worked out again from the flags at each re-wire. With M8_DONE set, the 0
  // written here by hand turns back into 1, so a zoom shot can't be opened by changing CompleteArr
  // alone.
  stage().handleEvent([&] {
    globe().HitProcessArr[TestLevel::M8_DONE] = 1;
    globe().CompleteArr[8] = 0;
    level().rewireHotspots();
  });
  EXPECT_EQ(globe().CompleteArr[8], 1);
  EXPECT_FALSE(at("Clip1/m8")->hasTap());
}

TEST_F(ZoomShotTest, LeftAndUpButtonsDoNothing) {
  game().shell->BtnVisibleArray[1] = {0, 0, 1, 1, 0};
  stage().handleEvent([&] { game().navigation->NAVIGATION_FUN(at("")); });
  ASSERT_TRUE(shownButtons(false, true, true, false));
  // Comparing the whole saved record catches a change in any saved field. It also holds the clock
  // fields score and timeCnt, so a much longer wait below could make the records differ.
  const platform::Record before = globe().toRecord();
  // A true result shows that the tap reached the button, so the unchanged state comes from a press
  // that does nothing and not from a missed tap.
  EXPECT_TRUE(tap("LeftBtn"));
  EXPECT_TRUE(tap("UpBtn"));
  wait(100);
  EXPECT_EQ(globe().toRecord(), before);
  EXPECT_EQ(globe().TopCount, 0);
  EXPECT_TRUE(shownButtons(false, true, true, false));
}

TEST_F(ZoomShotTest, NavigationShowsOnlyTheDownButtonWhileAZoomShotIsOpen) {
  game().shell->BtnVisibleArray[1] = {0, 1, 1, 1, 0};
  stage().handleEvent([&] { game().navigation->NAVIGATION_FUN(at("")); });
  EXPECT_TRUE(shownButtons(true, true, true, false));
  open(3);
  EXPECT_TRUE(shownButtons(false, false, false, true));
  // Closing brings back the arrows the table row asks for. In the earlier down button test the row
  // asked for none, so there all four ended hidden.
  downButton();
  EXPECT_TRUE(shownButtons(true, true, true, false));
}

}  // namespace
}  // namespace testing_support
