// The stage knows when what it shows has changed, and a front end's draw gate draws at most once
// a game frame and only then; a change nobody can see (a hidden clip, a clip not on the stage, a
// value set to what it was, a frame that draws the same) is no change.
#include <gtest/gtest.h>

#include <functional>

#include "platform/display/host_frame.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

namespace {

// One small scene with a clip for each situation: box is visible, hidden is on the stage but
// invisible, loose was created but never added, and blink has frames to compare.
struct World {
  Library lib;
  std::unique_ptr<Stage> stage;
  ClipPtr main, box, hidden, loose;

  World() {
    Symbol square = symbol("Box", 1);
    rect(square, 0, 0, 20, 20);
    lib.add(square);
    // Blink: frames 1-2 draw the same square, frame 3 moves it.
    Symbol blink = symbol("Blink", 3);
    place(blink, "Box", "sq", 1, 2, 0, 0);
    place(blink, "Box", "sq", 3, 3, 50, 0);
    lib.add(blink);
    Symbol top = symbol("Main", 1);
    place(top, "Box", "box", 1, 1, 10, 10);
    place(top, "Box", "hidden", 1, 1, 100, 10);
    place(top, "Blink", "blink", 1, 1, 200, 10);
    lib.add(top);
    lib.root = "Main";
    stage = std::make_unique<Stage>(lib);
    main = stage->showMain();
    box = main->child("box");
    hidden = main->child("hidden");
    // Hiding happens here, before a test reads the revision, so it does not count as a change
    // under test.
    hidden->setVisible(false);
    loose = stage->create("Box");
  }
  // Runs the change as one event and compares the revision before and after. Only whether it
  // differs matters, not by how much, so a change made of several steps needs no special care.
  bool changes(const std::function<void()>& what) {
    uint64_t before = stage->shownRevision();
    stage->handleEvent(what);
    return stage->shownRevision() != before;
  }
};

}  // namespace

TEST(ShownChanges, EveryChangeThatCanBeSeenAndNoOther) {
  // The optional before step sets up a state such as a text or glow already in place, so that
  // repeating or removing it can be told from doing it the first time. For glow, equal values
  // count as no change even though the field is assigned again.
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    bool seen;
    std::function<void(World&)> before = nullptr;
  };
  const Case cases[] = {
      {"moved", [](World& t) { t.box->setX(11); }, true},
      {"moved to where it is", [](World& t) { t.box->setPosition(10, 10); }, false},
      {"scaled", [](World& t) { t.box->setScale(2); }, true},
      {"turned", [](World& t) { t.box->setRotation(5); }, true},
      {"faded", [](World& t) { t.box->setAlpha(0.5); }, true},
      {"hidden", [](World& t) { t.box->setVisible(false); }, true},
      {"shown when shown", [](World& t) { t.box->setVisible(true); }, false},
      {"a hidden clip moved", [](World& t) { t.hidden->setX(0); }, false},
      {"a hidden clip shown", [](World& t) { t.hidden->setVisible(true); }, true},
      {"a hidden clip's child moved", [](World& t) { t.hidden->childAt(0)->setY(3); }, false},
      {"a clip not on the stage moved", [](World& t) { t.loose->setX(5); }, false},
      {"a clip added", [](World& t) { t.main->addChild(t.loose); }, true},
      {"a hidden clip added",
       [](World& t) {
         // The clip is hidden while still off the stage and then added, both inside one event.
         // Neither step shows anything, so the revision must stay put.
         t.loose->setVisible(false);
         t.main->addChild(t.loose);
       },
       false},
      {"a clip removed", [](World& t) { t.main->removeChild(t.box.get()); }, true},
      {"restacked", [](World& t) { t.main->bringToFront(t.box.get()); }, true},
      {"restacked where it is", [](World& t) { t.main->setChildIndex(t.box.get(), t.main->childIndex(t.box.get())); },
       false},
      {"a text set", [](World& t) { t.box->setText("7"); }, true},
      {"a text set to what it says", [](World& t) { t.box->setText("7"); }, false,
       [](World& t) { t.box->setText("7"); }},
      {"a glow put on", [](World& t) { t.box->glow = Glow{}; }, true},
      {"a glow taken off that was never on", [](World& t) { t.box->glow.reset(); }, false},
      {"a glow taken off", [](World& t) { t.box->glow.reset(); }, true, [](World& t) { t.box->glow = Glow{}; }},
      {"a glow put on again as it is", [](World& t) { t.box->glow = Glow{}; }, false,
       [](World& t) { t.box->glow = Glow{}; }},
      {"lines drawn", [](World& t) { t.box->graphics().lineTo(5, 5); }, true},
      {"a mask named", [](World& t) { t.box->setMaskName("m"); }, true},
      {"sent to a frame that draws the same", [](World& t) { t.main->child("blink")->gotoAndStop(2); }, false},
      {"sent to a frame that draws differently", [](World& t) { t.main->child("blink")->gotoAndStop(3); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case keeps one case's moves, texts and glows from deciding the next
    // one's answer.
    World w;
    // The preparation gets an event of its own, finished before changes reads its starting
    // revision. Inside the measured event its own effect would be counted.
    if (c.before) w.stage->handleEvent([&] { c.before(w); });
    EXPECT_EQ(w.changes([&] { c.change(w); }), c.seen);
  }
}

TEST(ShownChanges, AFrameThatDrawsTheSameChangesNothingWhilePlaying) {
  World w;
  Stage* stage = w.stage.get();
  ClipPtr main = w.main;
  ClipPtr blink = main->child("blink");
  blink->gotoAndPlay(1);
  // The revision is read after gotoAndPlay, so only the two ticks are measured.
  uint64_t r = stage->shownRevision();
  stage->tick();  // to frame 2: the same square
  EXPECT_EQ(stage->shownRevision(), r);
  stage->tick();  // to frame 3: the square is elsewhere
  EXPECT_NE(stage->shownRevision(), r);
}

TEST(ShownChanges, TheDrawGateDrawsAtMostOnceAGameFrameAndOnlyAfterAChange) {
  World w;
  Stage* stage = w.stage.get();
  ClipPtr box = w.box;
  w.main->child("blink")->stop();  // nothing moves by itself
  // The gate is used in pairs: due asks whether to draw, and drawn tells it that the picture for
  // that stage and size is now up to date. The test calls drawn only where a front end would have
  // painted.
  DrawGate gate;
  ASSERT_TRUE(gate.due(*stage, 800, 480)) << "the first frame is drawn at once";
  gate.drawn(*stage, 800, 480);
  stage->handleEvent([&] { box->setX(40); });
  EXPECT_FALSE(gate.due(*stage, 800, 480)) << "a change between frames waits for the next game frame";
  // Time has to pass here: the box has already moved, but the gate holds the change back until the
  // stage has advanced by a frame of 1000/30 ms.
  stage->advance(1000.0 / 30);
  EXPECT_TRUE(gate.due(*stage, 800, 480));
  gate.drawn(*stage, 800, 480);
  stage->advance(1000.0 / 30);
  EXPECT_FALSE(gate.due(*stage, 800, 480)) << "nothing changed: nothing to draw";
  // No drawn call follows for 1600 x 960, so the gate still remembers the picture at 800 x 480.
  // Without repaint the next question at that size would again be answered with no.
  EXPECT_TRUE(gate.due(*stage, 1600, 960)) << "another size of output is drawn anew";
  gate.repaint();
  EXPECT_TRUE(gate.due(*stage, 800, 480)) << "an output that lost its picture is drawn at once";
}
