// Taps reach what is drawn: topmost first, through masks, past clips that take no input.
#include <gtest/gtest.h>

#include "platform/display/overlap.h"
#include "platform/display/stage.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

namespace {

// Each clip's handler logs "listener<target", so a test can tell the clip whose handler ran from
// the clip that was hit.
struct Pointer : ::testing::Test {
  Library lib;
  std::unique_ptr<Stage> stage;
  ClipPtr main;
  std::vector<std::string> taps;

  // The library is filled before the stage is built on it and the main clip shown. In stage pixels
  // low covers 0..100 both ways, high 50..150, and the box inside holder 310..410 (300 from holder
  // plus 10 of its own). The tests' tap points rely on these numbers.
  void SetUp() override {
    Symbol box = symbol("Box", 1);
    rect(box, 0, 0, 100, 100);
    lib.add(box);
    Symbol cover = symbol("Cover", 1);
    rect(cover, 0, 0, 400, 400);
    lib.add(cover);
    Symbol holder = symbol("Holder", 1);
    place(holder, "Box", "inner", 1, 1, 10, 10);
    lib.add(holder);
    Symbol m = symbol("Main", 1);
    place(m, "Box", "low", 1, 1, 0, 0);
    place(m, "Box", "high", 1, 1, 50, 50);  // overlaps low on (50..100, 50..100)
    place(m, "Holder", "holder", 1, 1, 300, 300);
    lib.add(m);
    lib.root = "Main";
    stage = std::make_unique<Stage>(lib);
    main = stage->showMain();
    for (auto name : {"low", "high", "holder"}) {
      ClipPtr c = main->child(name);
      c->onTap([this, name](const PointerEvent& e) { taps.push_back(std::string(name) + "<" + e.target->name()); });
    }
  }
  void tap(double x, double y) {
    stage->pointerDown({x, y});
    stage->pointerUp({x, y});
  }
};

// A listener that an earlier listener of the same event removes does not run; one added during
// the event waits for the next.
TEST_F(Pointer, ListenersRemovedOrAddedDuringAnEventDoNotRunForIt) {
  using Kind = Stage::PointerKind;
  for (Kind kind : {Kind::Down, Kind::Move, Kind::Up}) {
    std::vector<std::string> ran;
    // Both ids are declared before the first listener because its lambda holds them by reference
    // and reads them only when an event comes, by which time second has been assigned.
    ListenerId second = 0, added = 0;
    ListenerId first = stage->addPointerListener(kind, [&](Point) {
      ran.push_back("first");
      stage->removePointerListener(second);
      // The check on added keeps the second round from adding yet another listener, which is why
      // that round logs exactly "first" and "added".
      if (!added) added = stage->addPointerListener(kind, [&](Point) { ran.push_back("added"); });
    });
    second = stage->addPointerListener(kind, [&](Point) { ran.push_back("second"); });
    // All three kinds of event are sent in each round, but the listeners are registered for one
    // kind only, so each round runs them once.
    stage->pointerDown({500, 500});
    stage->pointerMove({510, 510});
    stage->pointerUp({510, 510});
    EXPECT_EQ(ran, (std::vector<std::string>{"first"})) << int(kind);
    stage->pointerDown({500, 500});
    stage->pointerMove({510, 510});
    stage->pointerUp({510, 510});
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first", "added"})) << int(kind);
    // The stage outlives this pass of the loop while the lambdas refer to its locals, so both
    // listeners must go before the next kind is tried.
    stage->removePointerListener(first);
    stage->removePointerListener(added);
  }
}

TEST_F(Pointer, TopmostDrawnClipTakesTheTap) {
  struct Case {
    double x, y;
    const char* who;
  } cases[] = {{20, 20, "low"}, {75, 75, "high"}, {140, 140, "high"}, {250, 250, nullptr}};
  // Low and high both draw at (75, 75) and the later placed one wins. At (250, 250) nothing is
  // drawn, so the target is null and not the main clip.
  for (auto& c : cases) {
    HitResult h = stage->hitTest({c.x, c.y});
    if (!c.who) {
      EXPECT_EQ(h.target, nullptr) << c.x;
    } else {
      ASSERT_NE(h.target, nullptr) << c.x;
      EXPECT_EQ(h.target->name(), c.who) << c.x;
    }
  }
}

TEST_F(Pointer, InvisibleAndDisabledClipsLetTheTapThrough) {
  main->child("high")->setVisible(false);
  tap(75, 75);
  main->child("high")->setVisible(true);
  main->child("high")->mouseEnabled = false;
  tap(75, 75);
  EXPECT_EQ(taps, (std::vector<std::string>{"low<low", "low<low"}));
}

// The point lies in inner's box. Its handler runs before holder's, and the event's target stays
// inner while it bubbles.
TEST_F(Pointer, TapBubblesFromTheHitChildToItsAncestors) {
  ClipPtr inner = main->find("holder/inner");
  inner->onTap([this](const PointerEvent& e) { taps.push_back("inner<" + e.target->name()); });
  tap(320, 320);
  EXPECT_EQ(taps, (std::vector<std::string>{"inner<inner", "holder<inner"}));
}

TEST_F(Pointer, ChildrenSwitchedOffMakeTheParentTheTarget) {
  ClipPtr holder = main->child("holder");
  holder->mouseChildren = false;
  ClipPtr inner = holder->child("inner");
  inner->onTap([this](const PointerEvent&) { taps.push_back("inner"); });
  tap(320, 320);
  EXPECT_EQ(taps, (std::vector<std::string>{"holder<holder"}));
}

TEST_F(Pointer, WholeMainClipLockIsOneSwitch) {
  main->mouseEnabled = main->mouseChildren = false;
  tap(20, 20);
  EXPECT_TRUE(taps.empty());
  main->mouseEnabled = main->mouseChildren = true;
  tap(20, 20);
  EXPECT_EQ(taps.size(), 1u);
}

// The three onTap calls also replace the handler from SetUp, so a single one is left. It clears
// itself on the first tap, and the second tap finds none.
TEST_F(Pointer, WiringAgainKeepsOneHandlerAndAHandlerMayRemoveItself) {
  ClipPtr low = main->child("low");
  int count = 0;
  for (int i = 0; i < 3; ++i)
    low->onTap([&, low](const PointerEvent&) {
      ++count;
      low->clearTap();
    });
  tap(20, 20);
  tap(20, 20);
  EXPECT_EQ(count, 1);
}

TEST_F(Pointer, PressAndReleaseOnDifferentClipsIsNoTap) {
  stage->pointerDown({20, 20});
  stage->pointerUp({320, 320});
  EXPECT_TRUE(taps.empty());
}

// The panel stands at x 500, so its window shows 500..600 x 0..100 of a 400 x 400 cover. The
// bounds must shrink to the window as well: height 100, not 400.
TEST_F(Pointer, MaskHidesAndBlocksWhatLiesOutsideIt) {
  Symbol panel = symbol("Panel", 1);
  place(panel, "Box", "window", 1, 1, 0, 0);
  place(panel, "Cover", "content", 1, 1, 0, 0);
  panel.items[0].isMask = true;
  panel.items[1].mask = "window";
  lib.add(panel);
  ClipPtr p = stage->create("Panel", "panel");
  p->setPosition(500, 0);
  main->addChild(p);
  ClipPtr content = p->child("content");
  content->onTap([this](const PointerEvent&) { taps.push_back("content"); });
  tap(550, 50);   // inside the window
  tap(550, 250);  // drawn by content but outside the mask
  EXPECT_EQ(taps, (std::vector<std::string>{"content"}));
  Rect b = p->worldBounds();
  EXPECT_DOUBLE_EQ(b.h, 100);
}

TEST_F(Pointer, DraggedClipFollowsThePointerKeepingItsGrip) {
  ClipPtr low = main->child("low");
  // The press comes before startDrag so that the pointer is already at (20, 30) of a clip at (0,
  // 0). Keeping that offset, a move to (120, 130) puts the clip at (100, 100).
  stage->pointerDown({20, 30});
  low->startDrag();
  stage->pointerMove({120, 130});
  EXPECT_DOUBLE_EQ(low->x(), 100);
  EXPECT_DOUBLE_EQ(low->y(), 100);
  low->stopDrag();
  stage->pointerMove({0, 0});
  EXPECT_DOUBLE_EQ(low->x(), 100);
}

TEST_F(Pointer, OverlapByBoxesAndByShapes) {
  Symbol ball = symbol("Ball", 1);
  Item it;
  Shape e;
  e.kind = ShapeKind::Ellipse;
  e.box = {0, 0, 20, 20};
  e.fill = Color{};
  it.shape = e;
  ball.items.push_back(it);
  lib.add(ball);
  ClipPtr b = stage->create("Ball", "ball");
  ClipPtr w = stage->create("Box", "wall");
  main->addChild(b);
  main->addChild(w);
  // The ball is a circle of radius 10 and the wall covers 0..100. At (-18, -18) its centre is (-8,
  // -8), about 11.3 from the wall's corner, so only the boxes meet. At (-19, 40) its edge reaches
  // x = 1, and the pixel centre (0.5, 49.5) is about 9.5 from the ball's centre (-9, 50), so the
  // shapes meet too.
  struct Case {
    double bx, by;
    bool boxes, shapes;
  } cases[] = {
      {50, 50, true, true},     // ball well inside the wall
      {-18, -18, true, false},  // only the ball's empty corner touches the wall's corner
      {-19, 40, true, true},    // the round edge reaches a pixel in
      {-30, 40, false, false},
  };
  for (auto& c : cases) {
    b->setPosition(c.bx, c.by);
    EXPECT_EQ(overlapsBounds(*b, *w), c.boxes) << c.bx << "," << c.by;
    EXPECT_EQ(overlapsShapes(*b, *w), c.shapes) << c.bx << "," << c.by;
  }
}

}  // namespace
