// The three shared puzzles through taps: the guard, the wrap or the reset, the 300 ms before a
// solved puzzle plays on, and what leaving the view loses.
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

class PuzzleTest : public SceneTest {
 protected:
  std::string button(int i) { return "Clip1/m3/m3_1/c" + std::to_string(i); }
  std::string dial(int i) { return "Clip1/m2/m2_1/c" + std::to_string(i); }
  std::string tile(int i) { return "Clip1/m4/m4_1/m" + std::to_string(i); }
  int frameOf(const std::string& path) { return at(path)->currentFrame(); }
  void setDone(int process) { globe().HitProcessArr[size_t(process)] = 1; }
  void openDials() {
    open(2);
    EXPECT_TRUE(tap("Clip1/m2/m2_1/clickmc"));
    wait(50);
  }
  void openTiles() {
    open(4);
    EXPECT_TRUE(tap("Clip1/m4/m4_1/clickmc"));
    wait(50);
  }
  void turnTo(int i, int face) {
    while (frameOf(dial(i)) != face) EXPECT_TRUE(tap(dial(i)));
  }
  void swapTiles(int a, int b) {
    EXPECT_TRUE(tap(tile(a)));
    EXPECT_TRUE(tap(tile(b)));
  }
  std::vector<int> faces() {
    std::vector<int> f;
    for (int i = 1; i <= 4; ++i) f.push_back(frameOf(tile(i)));
    return f;
  }
};

// A sequence of presses, with the guard done or not; each case on a fresh game.
struct Presses {
  std::vector<int> taps;
  bool guard;
  bool solves;
};
std::string pressesName(const ::testing::TestParamInfo<Presses>& test) {
  std::string name = "Taps";
  for (int b : test.param.taps) name += std::to_string(b);
  return name + (test.param.guard ? "WithGuard" : "WithoutGuard");
}

// ---- tap order: buttons c1..c4, answer 3, 1, 4, guard M3_GUARD

class TapOrder : public PuzzleTest, public ::testing::WithParamInterface<Presses> {};

TEST_P(TapOrder, Sequences) {
  const Presses& c = GetParam();
  if (c.guard) setDone(TestLevel::M3_GUARD);
  open(3);
  for (int b : c.taps) EXPECT_TRUE(tap(button(b)));
  EXPECT_EQ(level().M3.ORDER_COUNT, 0);
  EXPECT_EQ(level().M3.CORRECT_COUNT, 0);
  if (!c.solves) {
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(frameOf(button(i)), 1) << i;
    EXPECT_FALSE(inputLocked());
    wait(400);
    EXPECT_EQ(label("Clip1/m3/m3_1"), "a1");
    EXPECT_EQ(globe().HitProcessArr[TestLevel::M3_SOLVED], 0);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(at(button(i))->hasTap()) << i;  // can be entered again
    return;
  }
  EXPECT_TRUE(inputLocked());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(at(button(i))->hasTap()) << i;
  wait(290);
  EXPECT_EQ(label("Clip1/m3/m3_1"), "a1");  // not before 300 ms
  wait(300);
  EXPECT_EQ(label("Clip1/m3/m3_1"), "a3");
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M3_SOLVED], 1);
  EXPECT_FALSE(inputLocked());
  EXPECT_TRUE(at("Clip1/m3/m3_1/obj7_0")->hasTap());
}

INSTANTIATE_TEST_SUITE_P(Cases, TapOrder,
                         ::testing::Values(Presses{{3, 1, 4}, true, true},
                                           // right, but before the guard: cleared after the third press
                                           Presses{{3, 1, 4}, false, false}, Presses{{3, 4, 1}, true, false},
                                           Presses{{1, 3, 4}, true, false},
                                           Presses{{3, 3, 1, 4}, true, true}),  // a pressed button counts nothing
                         pressesName);

TEST_F(PuzzleTest, TapOrderCountsOnlyUnpressedButtonsAndResetsOnReentry) {
  open(3);
  EXPECT_TRUE(tap(button(3)));
  EXPECT_TRUE(tap(button(3)));
  EXPECT_EQ(level().M3.ORDER_COUNT, 1);
  EXPECT_EQ(level().M3.CORRECT_COUNT, 1);
  EXPECT_EQ(frameOf(button(3)), 2);
  downButton();
  open(3);
  EXPECT_EQ(level().M3.ORDER_COUNT, 0);
  EXPECT_EQ(frameOf(button(3)), 1);
}

// ---- the strict variant on the same buttons: answer 3, 1, 1, 4 (a button pressed twice), every
// press counts, the first wrong one clears the attempt and starts none

class StrictTapOrder : public PuzzleTest, public ::testing::WithParamInterface<Presses> {};

TEST_P(StrictTapOrder, ClearsAtTheFirstWrongPress) {
  const Presses& c = GetParam();
  if (c.guard) setDone(TestLevel::M3_GUARD);
  open(3);
  // m3's own puzzle is set up; the strict one takes its buttons over
  game::TapOrderPuzzle strict(level(), {.buttons = 4,
                                        .answer = {3, 1, 1, 4},
                                        .guard = TestLevel::M3_GUARD,
                                        .solved = "a2",
                                        .firstWrongResets = true,
                                        .handCursor = false});
  game::script::Scope scope{level(), at("Clip1/m3/m3_1"), "a1", game::script::Place::CloseUp, 3};
  strict.setup(scope);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(at(button(i))->buttonMode) << i;
  for (int b : c.taps) EXPECT_TRUE(tap(button(b)));
  EXPECT_EQ(strict.ORDER_COUNT, 0);
  EXPECT_EQ(strict.CORRECT_COUNT, 0);
  if (!c.solves) {
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(frameOf(button(i)), 1) << i;
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(at(button(i))->hasTap()) << i;
    EXPECT_FALSE(inputLocked());
    wait(400);
    EXPECT_EQ(globe().HitProcessArr[TestLevel::M3_SOLVED], 0);
    return;
  }
  EXPECT_TRUE(inputLocked());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(at(button(i))->hasTap()) << i;
  wait(590);
  EXPECT_EQ(label("Clip1/m3/m3_1"), "a3");
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M3_SOLVED], 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrictTapOrder,
    ::testing::Values(Presses{{3, 1, 1, 4}, true, true},           // the pressed 1 counts again
                      Presses{{3, 1, 1, 4}, false, false},         // before the guard every press is wrong
                      Presses{{3, 1, 4, 3, 1, 1, 4}, true, true},  // 4 cleared the attempt; 3 starts a new one
                      Presses{{3, 3, 1, 1, 4}, true, false},       // the wrong 3 starts nothing: 1 is wrong next
                      Presses{{3, 1, 1, 3, 4}, true, false}),
    pressesName);

TEST_F(PuzzleTest, StrictTapOrderCountsEachPressAsItComes) {
  setDone(TestLevel::M3_GUARD);
  open(3);
  game::TapOrderPuzzle strict(
      level(),
      {.buttons = 4, .answer = {3, 1, 1, 4}, .guard = TestLevel::M3_GUARD, .solved = "a2", .firstWrongResets = true});
  game::script::Scope scope{level(), at("Clip1/m3/m3_1"), "a1", game::script::Place::CloseUp, 3};
  strict.setup(scope);
  EXPECT_TRUE(tap(button(3)));
  EXPECT_TRUE(tap(button(1)));
  EXPECT_EQ(strict.ORDER_COUNT, 2);
  EXPECT_EQ(strict.CORRECT_COUNT, 2);
  EXPECT_EQ(frameOf(button(3)), 2);
  EXPECT_EQ(frameOf(button(1)), 2);
  EXPECT_TRUE(tap(button(1)));
  EXPECT_EQ(strict.ORDER_COUNT, 3);
  EXPECT_EQ(strict.CORRECT_COUNT, 3);
  EXPECT_TRUE(tap(button(2)));  // wrong: cleared at once, every button up again
  EXPECT_EQ(strict.ORDER_COUNT, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(frameOf(button(i)), 1) << i;
}

// ---- number dials: c1, c2 with faces 1..3 (wrap frame 4), answer 2, 3, guard M2_GUARD

TEST_F(PuzzleTest, DialsStepThroughTheirFacesAndWrapToTheFirst) {
  openDials();
  const int expected[] = {2, 3, 1, 2};
  for (int f : expected) {
    EXPECT_TRUE(tap(dial(1)));
    EXPECT_EQ(frameOf(dial(1)), f);
  }
  EXPECT_EQ(frameOf(dial(2)), 1);
  EXPECT_EQ(services().sound.plays("numtext"), 4);
}

TEST_F(PuzzleTest, DialsSolvedBeforeTheirGuardWaitUntilTheNextTapAfterIt) {
  openDials();
  turnTo(1, 2);
  turnTo(2, 3);
  wait(400);
  EXPECT_FALSE(inputLocked());
  EXPECT_EQ(label("Clip1/m2/m2_1"), "a2");  // the right setting simply stays
  setDone(TestLevel::M2_GUARD);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(tap(dial(2)));  // round once more to 3
  EXPECT_TRUE(inputLocked());
  EXPECT_FALSE(at(dial(1))->hasTap());
  wait(290);
  EXPECT_EQ(label("Clip1/m2/m2_1"), "a2");
  wait(400);
  EXPECT_EQ(label("Clip1/m2/m2_1"), "a4");
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M2_SOLVED], 1);
  EXPECT_FALSE(zoom().DOWNPARENT_PRESSED);  // the down button closes the zoom shot again
  EXPECT_FALSE(inputLocked());
  EXPECT_TRUE(at("Clip1/m2/m2_1/obj4_0")->hasTap());
}

TEST_F(PuzzleTest, LeavingTheDialsLosesTheirSetting) {
  openDials();
  turnTo(1, 3);
  downButton();  // back out of the nested view
  EXPECT_TRUE(tap("Clip1/m2/m2_1/clickmc"));
  wait(50);
  EXPECT_EQ(frameOf(dial(1)), 1);
}

// ---- swap: tiles m1..m4 in rows of two, start faces 2, 1, 3, 1, answer 1, 2, 3, 4-or-1

struct TilePair {
  int a, b;
  bool swaps;
};
class TileSwap : public PuzzleTest, public ::testing::WithParamInterface<TilePair> {};

TEST_P(TileSwap, OnlyNeighboursSwap) {
  const TilePair& c = GetParam();
  openTiles();
  std::vector<int> before = faces();
  swapTiles(c.a, c.b);
  if (!c.swaps) {
    EXPECT_FALSE(inputLocked());
    EXPECT_FALSE(at(tile(c.a))->glow.has_value());
    EXPECT_FALSE(at(tile(c.b))->glow.has_value());
    EXPECT_TRUE(level().M4.FIRSTCLIP.expired());
    wait(400);
    EXPECT_EQ(faces(), before);
    return;
  }
  EXPECT_TRUE(inputLocked());
  const platform::Point homeA{at(tile(c.a))->x(), at(tile(c.a))->y()};
  const platform::Point homeB{at(tile(c.b))->x(), at(tile(c.b))->y()};
  wait(300);  // the tiles have changed places...
  EXPECT_EQ(at(tile(c.a))->x(), homeB.x);
  EXPECT_EQ(at(tile(c.a))->y(), homeB.y);
  EXPECT_EQ(faces(), before);  // ...but not yet faces
  wait(10);
  std::swap(before[size_t(c.a - 1)], before[size_t(c.b - 1)]);
  EXPECT_EQ(faces(), before);
  EXPECT_EQ(at(tile(c.a))->x(), homeA.x);  // each back at home with the other's face
  EXPECT_EQ(at(tile(c.b))->y(), homeB.y);
  EXPECT_FALSE(at(tile(c.a))->glow.has_value());
  EXPECT_FALSE(inputLocked());
}

INSTANTIATE_TEST_SUITE_P(Pairs, TileSwap,
                         ::testing::Values(TilePair{1, 2, true}, TilePair{1, 3, true},
                                           TilePair{2, 3, true},  // a difference of 1 or of the row width
                                           TilePair{1, 4, false}, TilePair{2, 2, false}),  // too far; the same twice
                         [](const auto& test) {
                           return "Tile" + std::to_string(test.param.a) + "With" + std::to_string(test.param.b);
                         });

TEST_F(PuzzleTest, AChosenTileGlows) {
  openTiles();
  EXPECT_TRUE(tap(tile(1)));
  ASSERT_TRUE(at(tile(1))->glow.has_value());
  const platform::Glow& g = *at(tile(1))->glow;
  EXPECT_EQ(g.color, 0x99FF00u);
  EXPECT_EQ(g.alpha, 1);
  EXPECT_EQ(g.blurX, 5);
  EXPECT_EQ(g.blurY, 5);
  EXPECT_EQ(g.quality, 2);
}

TEST_F(PuzzleTest, SwapSolvedOnlyOnceItsGuardIsDone) {
  openTiles();
  swapTiles(1, 2);  // 1, 2, 3, 1: every tile accepted, tile 4 by its second face
  wait(400);
  EXPECT_EQ(faces(), (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M4_SOLVED], 0);
  EXPECT_FALSE(inputLocked());
  EXPECT_EQ(label("Clip1/m4/m4_1"), "a2");

  setDone(TestLevel::M4_GUARD);
  swapTiles(1, 2);
  wait(400);
  swapTiles(1, 2);
  wait(310);
  EXPECT_EQ(globe().HitProcessArr[TestLevel::M4_SOLVED], 1);
  EXPECT_TRUE(inputLocked());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(at(tile(i))->hasTap()) << i;
  wait(700);
  EXPECT_EQ(label("Clip1/m4/m4_1"), "a4");
  EXPECT_FALSE(inputLocked());
  EXPECT_FALSE(zoom().DOWNPARENT_PRESSED);
}

TEST_F(PuzzleTest, SwapTilesStartAfreshWhenTheViewIsEnteredAgain) {
  openTiles();
  swapTiles(2, 3);
  wait(400);
  ASSERT_EQ(faces(), (std::vector<int>{2, 3, 1, 1}));
  EXPECT_TRUE(tap(tile(1)));  // a choice left pending
  downButton();
  EXPECT_TRUE(tap("Clip1/m4/m4_1/clickmc"));
  wait(50);
  EXPECT_EQ(faces(), (std::vector<int>{2, 1, 3, 1}));
  EXPECT_TRUE(level().M4.FIRSTCLIP.expired());
  // The next tap chooses a first tile; it does not swap with the tile of the old view.
  EXPECT_TRUE(tap(tile(2)));
  EXPECT_FALSE(inputLocked());
  EXPECT_EQ(level().M4.FIRSTCLIP.lock(), at(tile(2)));
}

}  // namespace
}  // namespace testing_support
