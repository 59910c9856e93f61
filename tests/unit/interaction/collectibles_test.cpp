// Picking up collectibles: the state is written at the tap, the picture flies into the panel
// with input locked, pieced objects are counted, and a pick-up inside an examine view uses the
// examined item up.
#include "platform/time/tween.h"
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

class PickUpTest : public SceneTest {
 protected:
  ClipPtr called() { return at("called"); }
  platform::Point position(const ClipPtr& c) { return {c->x(), c->y()}; }
  platform::Point markerAt(int i) {
    ClipPtr nn = at("pannals/content/nn" + std::to_string(i));
    return {nn->x(), nn->y()};
  }
  bool slotAtMarker(int K, int i) {
    platform::Point s = position(slot(K)), m = markerAt(i);
    return s.x == m.x && s.y == m.y && slot(K)->visible();
  }
  // Taps the collectible and checks, one frame before the flight ends, that the picture is on
  // the straight way from the tap to `to` as far as the easing says, at `scale`.
  void expectFlight(const std::string& path, platform::Point to, platform::Ease ease, double endScale) {
    ClipPtr c = at(path);
    ASSERT_TRUE(c);
    platform::Point from = c->worldBounds().centre();  // the main clip stands at 0, 0
    const double start = stage().now();
    ASSERT_TRUE(tap(c));
    EXPECT_TRUE(inputLocked());
    wait(467);                                                         // 14 frames into the half-second flight
    const double lastFrame = double(stage().ticks()) * 1000.0 / 30.0;  // tweens step on frames
    const double tk = platform::Tweener::ease(ease, (lastFrame - start) / 500.0);
    EXPECT_NEAR(called()->x(), from.x + (to.x - from.x) * tk, 0.5) << path;
    EXPECT_NEAR(called()->y(), from.y + (to.y - from.y) * tk, 0.5) << path;
    EXPECT_NEAR(called()->scaleX(), 1 + (endScale - 1) * tk, 1e-6) << path;
    EXPECT_TRUE(inputLocked());
    wait(100);
    EXPECT_FALSE(inputLocked());
    EXPECT_EQ(called()->x(), 1000);  // parked between flights
    EXPECT_EQ(called()->y(), 0);
    EXPECT_EQ(called()->scaleX(), 1);
    EXPECT_EQ(called()->scaleY(), 1);
  }
  void scrollDownOnePage() {
    EXPECT_TRUE(tap("pannals/Up_Arr"));
    wait(600);
    ASSERT_EQ(at("pannals/content")->y(), -390);
  }
};

TEST_F(PickUpTest, ASingleObjectIsRecordedAtTheTapAndFliesToThePanel) {
  ClipPtr c = at("Clip1/obj11_0");
  ASSERT_TRUE(tap(c));
  EXPECT_EQ(globe().ObjectTakeArr[11], 1);  // written at the tap: nothing is lost if the app goes now
  EXPECT_EQ(globe().array, std::vector<int>{11});
  EXPECT_FALSE(c->visible());
  EXPECT_FALSE(c->hasTap());
  EXPECT_EQ(called()->currentFrame(), 11);
  EXPECT_EQ(called()->alpha(), 1);
  EXPECT_EQ(services().sound.plays("object"), 1);
  wait(600);
  EXPECT_TRUE(slotAtMarker(11, 0));
  EXPECT_EQ(slot(11)->currentFrame(), 1);
}

TEST_F(PickUpTest, FlightsGoWhereThePieceCountSays) {
  expectFlight("Clip1/obj12_0", {45, 85}, platform::Ease::SineIn, 1);
  expectFlight("Clip1/obj23_1", {45, 85}, platform::Ease::SineIn, 1);
  // A further piece is shown at double size in the middle of the screen.
  expectFlight("Clip1/obj23_2", {400, 240}, platform::Ease::QuadOut, 2);
  expectFlight("Clip1/obj23_3", {400, 240}, platform::Ease::QuadOut, 2);
}

TEST_F(PickUpTest, PiecesAreCountedAndTheObjectIsListedOnce) {
  pickUp("Clip1/obj23_1");
  EXPECT_EQ(globe().OBJECT23COUNT, 1);
  EXPECT_EQ(globe().OBJECT23COUNT_1, 1);
  EXPECT_EQ(globe().ObjectTakeArr[23], 1);
  ClipPtr count = slot(23)->child("stxt");
  ASSERT_TRUE(count);
  EXPECT_TRUE(count->visible());
  EXPECT_EQ(count->text()->text, "1");
  pickUp("Clip1/obj23_2");
  EXPECT_EQ(globe().OBJECT23COUNT, 2);
  EXPECT_EQ(globe().OBJECT23COUNT_2, 1);
  EXPECT_EQ(count->text()->text, "2");
  EXPECT_EQ(globe().array, std::vector<int>{23});
  EXPECT_TRUE(slotAtMarker(23, 0));
}

TEST_F(PickUpTest, ASingleObjectBringsThePanelBackToItsFirstPageNewestFirst) {
  hold({11, 12});
  scrollDownOnePage();
  pickUp("Clip1/obj13_0");
  EXPECT_EQ(at("pannals/content")->y(), 0);
  EXPECT_EQ(globe().array, (std::vector<int>{13, 12, 11}));
  EXPECT_TRUE(slotAtMarker(13, 0));
  EXPECT_TRUE(slotAtMarker(12, 1));
  EXPECT_TRUE(slotAtMarker(11, 2));
}

TEST_F(PickUpTest, APieceLeavesThePanelWhereItIs) {
  hold({11});
  scrollDownOnePage();
  pickUp("Clip1/obj23_1");
  EXPECT_EQ(at("pannals/content")->y(), -390);
  EXPECT_EQ(globe().array, (std::vector<int>{23, 11}));
}

TEST_F(PickUpTest, PickingUpInsideAnExamineViewUsesTheExaminedItemUpAndRefreshes) {
  globe().HitProcessArr[TestLevel::IN1_FIRST] = 1;
  globe().HitProcessArr[TestLevel::IN1_SECOND] = 1;
  hold({5});
  tapSlot(5);
  wait(50);
  ASSERT_EQ(label("InWind/in_1"), "a6");
  ASSERT_TRUE(at("InWind/in_1/obj6_0")->hasTap());
  // Meanwhile a step done elsewhere, which only a refresh of the scene shows.
  globe().HitProcessArr[TestLevel::M10_USED] = 1;

  pickUp("InWind/in_1/obj6_0");
  EXPECT_EQ(label("InWind"), "empty");
  EXPECT_FALSE(at("CloseBtn")->visible());
  EXPECT_FALSE(inventory().INV_PRESSED);
  EXPECT_EQ(inventory().INV_ID, 0);
  EXPECT_EQ(inventory().INV_GO_NUM, 0);
  EXPECT_EQ(globe().array, std::vector<int>{6});
  EXPECT_EQ(globe().ObjectTakeArr[5], 1);  // used up, still taken
  EXPECT_EQ(slot(5)->x(), -500);
  EXPECT_EQ(slot(5)->y(), -100);
  EXPECT_TRUE(slotAtMarker(6, 0));
  EXPECT_EQ(label("Clip1/m10"), "a3");  // the scene re-derived its state
}

TEST_F(PickUpTest, ExamineStateIsNotSavedAndThePanelKeepsItsItemsAfterARestart) {
  hold({5, 11});
  tapSlot(5);
  wait(50);
  ASSERT_TRUE(inventory().INV_PRESSED);
  restart();
  EXPECT_EQ(label("InWind"), "empty");
  EXPECT_FALSE(inventory().INV_PRESSED);
  pickUp("Clip1/obj12_0");
  EXPECT_EQ(globe().array, (std::vector<int>{12, 11, 5}));
}

TEST_F(PickUpTest, GivenCollectiblesAreClickableUntilTakenThenHidden) {
  pickUp("Clip1/obj11_0");
  // A fresh scene built from the same state: the give rule hides what is taken.
  restart();
  EXPECT_FALSE(at("Clip1/obj11_0")->visible());
  EXPECT_FALSE(at("Clip1/obj11_0")->hasTap());
  EXPECT_TRUE(at("Clip1/obj12_0")->visible());
  EXPECT_TRUE(at("Clip1/obj12_0")->hasTap());
  EXPECT_FALSE(at("Clip1/obj23_1")->hasTap() && globe().OBJECT23COUNT_1 == 1);
}

TEST_F(PickUpTest, ATapWhereTwoItemsOverlapTakesTheNearerOneWhicheverLiesOnTop) {
  // obj11_0 (middle at 320) moved so that obj12_0, drawn over it, covers its right quarter: the
  // two overlap at x 330..340, the middle between them at 335.
  struct Case {
    double x;
    int taken, left;
  } cases[] = {{333, 11, 12}, {337, 12, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    SetUp();  // a fresh game for each case
    ClipPtr upper = at("Clip1/obj12_0");
    stage().handleEvent([&] { upper->setX(330); });
    const platform::Point p{c.x, 220};
    ASSERT_EQ(stage().hitTest(p).target, upper.get());  // the fixture overlaps, obj12_0 on top
    stage().pointerDown(p);
    stage().pointerUp(p);
    wait(700);
    EXPECT_EQ(globe().ObjectTakeArr[size_t(c.taken)], 1);
    EXPECT_EQ(globe().ObjectTakeArr[size_t(c.left)], 0);
    EXPECT_EQ(globe().array, (std::vector<int>{c.taken}));
  }
}

TEST_F(PickUpTest, AGameThatGoesMidFlightLeavesNothingBehindOnTheStage) {
  ASSERT_TRUE(tap("Clip1/obj11_0"));
  const size_t running = stage().tweens().active();
  ASSERT_GT(running, 0u);
  endGameKeepStage();
  EXPECT_EQ(stage().tweens().active(), 0u);
  stage().advance(2000);  // nothing of the old game may run now
}

}  // namespace
}  // namespace testing_support
