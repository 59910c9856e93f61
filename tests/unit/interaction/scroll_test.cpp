// The panel scrolls by 390-pixel pages: eight pages, the last step starting above -2690.
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

// Taps the panel's arrows and follows the content clip's y, which drops by 390 for each page down
// the list. The helper waits 600 ms, longer than the half-second slide, so y is at rest when read.
class ScrollTest : public SceneTest {
 protected:
  double contentY() { return at("pannals/content")->y(); }
  void scroll(const char* arrow) {
    EXPECT_TRUE(tap(std::string("pannals/") + arrow));
    wait(600);
  }
};

TEST_F(ScrollTest, UpSevenTimesReachesTheLastPageAndNoFurther) {
  for (int i = 1; i <= 7; ++i) {
    scroll("Up_Arr");
    EXPECT_EQ(contentY(), -390.0 * i) << i;
  }
  // The seventh step starts at -2340, still above -2690, and ends at -2730; from there an eighth
  // is refused.
  EXPECT_EQ(contentY(), -2730);
  scroll("Up_Arr");
  EXPECT_EQ(contentY(), -2730);
  scroll("Down_Arr");
  EXPECT_EQ(contentY(), -2340);
}

TEST_F(ScrollTest, DownAtTheTopDoesNothing) {
  scroll("Down_Arr");
  EXPECT_EQ(contentY(), 0);
  EXPECT_FALSE(inputLocked());
}

TEST_F(ScrollTest, AScrollLocksInputForItsHalfSecondAndClearsTheSelection) {
  hold({11});
  tapSlot(11);
  ASSERT_TRUE(inventory().PAN_PRESSED);
  EXPECT_TRUE(tap("pannals/Up_Arr"));
  EXPECT_FALSE(inventory().PAN_PRESSED);
  EXPECT_EQ(slot(11)->currentFrame(), 1);
  // This falls inside the 500 ms slide; the second wait brings the total to 600. Ending at -390
  // shows that the refused tap was not kept for later.
  wait(300);
  EXPECT_TRUE(inputLocked());
  EXPECT_FALSE(tap("pannals/Up_Arr"));  // a second scroll cannot start halfway
  wait(300);
  EXPECT_FALSE(inputLocked());
  EXPECT_EQ(contentY(), -390);
}

TEST_F(ScrollTest, AtTheEndsTheArrowsOnlyClearTheSelection) {
  hold({11});
  tapSlot(11);
  scroll("Down_Arr");
  EXPECT_FALSE(inventory().PAN_PRESSED);
  EXPECT_EQ(contentY(), 0);
}

}  // namespace
}  // namespace testing_support
