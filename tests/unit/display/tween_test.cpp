// Tweens end exactly on their targets, on game time, and call back once.
#include <gtest/gtest.h>

#include "platform/display/stage.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

namespace {

// The main clip itself is what the tests tween. It starts at its default position unless a test
// moves it first.
struct Tweens : ::testing::Test {
  Library lib;
  std::unique_ptr<Stage> stage;
  ClipPtr c;
  void SetUp() override {
    Symbol m = symbol("Main", 1);
    rect(m, 0, 0, 10, 10);
    lib.add(m);
    lib.root = "Main";
    stage = std::make_unique<Stage>(lib);
    c = stage->showMain();
  }
};

TEST_F(Tweens, EaseCurvesStartAndEndInPlace) {
  for (Ease e : {Ease::QuadOut, Ease::SineIn, Ease::Linear}) {
    EXPECT_DOUBLE_EQ(Tweener::ease(e, 0), 0);
    EXPECT_DOUBLE_EQ(Tweener::ease(e, 1), 1);
  }
  EXPECT_GT(Tweener::ease(Ease::QuadOut, 0.5), 0.5);  // fast start
  EXPECT_LT(Tweener::ease(Ease::SineIn, 0.5), 0.5);   // slow start
}

TEST_F(Tweens, ReachesTargetAfterItsDurationAndCompletesOnce) {
  int done = 0;
  // The tween runs from x 100 to 45 in 500 ms. After 250 ms it must still be on its way, and after
  // 550 ms it must sit exactly on the target, not past it. The extra second shows that a finished
  // tween is dropped and does not call back again.
  c->setPosition(100, 100);
  stage->tweens().to(
      c, TweenOptions{.seconds = 0.5, .x = 45, .y = 85, .ease = Ease::SineIn, .onComplete = [&] { ++done; }});
  stage->advance(250);
  EXPECT_GT(c->x(), 45);
  EXPECT_EQ(done, 0);
  stage->advance(300);
  EXPECT_DOUBLE_EQ(c->x(), 45);
  EXPECT_DOUBLE_EQ(c->y(), 85);
  EXPECT_EQ(done, 1);
  stage->advance(1000);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(stage->tweens().active(), 0u);
}

TEST_F(Tweens, PathThroughOnePointEndsThereWhileScaling) {
  c->setPosition(10, 400);
  // No x or y is given: the path's last point alone sets where the clip ends, while the scale runs
  // alongside over the same half second.
  stage->tweens().to(c, TweenOptions{.seconds = 0.5, .scaleX = 2, .scaleY = 2, .path = {{400, 240}}});
  stage->advance(600);
  EXPECT_DOUBLE_EQ(c->x(), 400);
  EXPECT_DOUBLE_EQ(c->y(), 240);
  EXPECT_DOUBLE_EQ(c->scaleX(), 2);
}

TEST_F(Tweens, CompletionMayStartAnotherTween) {
  std::vector<double> ends;
  // The second tween is started from inside the first one's callback, while the tweener is still
  // advancing. Both take 100 ms, so a single advance of 500 ms has to finish the first, take up
  // the new one and finish that too.
  stage->tweens().to(c, TweenOptions{.seconds = 0.1, .y = -390, .onComplete = [&] {
                                       ends.push_back(c->y());
                                       stage->tweens().to(c, TweenOptions{.seconds = 0.1, .y = -780, .onComplete = [&] {
                                                                            ends.push_back(c->y());
                                                                          }});
                                     }});
  stage->advance(500);
  EXPECT_EQ(ends, (std::vector<double>{-390, -780}));
}

}  // namespace
