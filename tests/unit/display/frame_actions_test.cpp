// The timeline's frame-action rules, checked by the trace of actions that ran.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

namespace {

// Builds a small nested movie (Main holds Room, Room holds Door, Door holds Knob) and checks when
// frame actions, timers and child clips come and go. Tests usually make a Stage from the library,
// find clips by instance name, and wrap their changes in handleEvent, after which the actions that
// became due run. Each of those actions appends to one shared trace, so an expected vector states
// both which actions ran and in what order. Symbols have to be in the library before the Stage is
// built from it. Later tests turn to ticks, timers and keyframes.
struct Timeline : ::testing::Test {
  Library lib;
  std::vector<std::string> ran;

  void SetUp() override {
    // Door: a1 idle, a2..a4 an opening animation, a5 open. Holds a Knob on frames 1-2 only.
    Symbol door = symbol("Door", 5, {{1, "a1"}, {2, "a2"}, {4, "a4"}, {5, "a5"}});
    place(door, "Knob", "knob", 1, 2);
    rect(door, 0, 0, 50, 80);
    lib.add(door);
    Symbol knob = symbol("Knob", 2, {{1, "k1"}, {2, "k2"}});
    rect(knob, 0, 0, 10, 10);
    lib.add(knob);
    Symbol room = symbol("Room", 2, {{1, "r1"}, {2, "r2"}});
    // The door exists only on Room's frame 2, so tests move the room to "r2" before they ask for
    // it, and leaving that frame removes it.
    place(room, "Door", "door", 2, 2);
    lib.add(room);
    Symbol main = symbol("Main", 1);
    place(main, "Room", "room", 1, 1);
    lib.add(main);
    lib.root = "Main";
  }

  Action record(ClipPtr c, std::string what) {
    // The text is copied because the action runs long after this call has returned. The trace
    // itself is reached through the fixture, which outlives the test's local Stage.
    return [this, c, what] { ran.push_back(what); };
  }
};

TEST_F(Timeline, ArrivalRunsOnceAndSameFrameIsNoArrival) {
  Stage stage(lib);
  ClipPtr main = stage.showMain();
  ClipPtr room = main->child("room");
  stage.handleEvent([&] {
    room->stop();
    room->addFrameScript("r2", record(room, "room@r2"));
    // The room still shows r1 when the action is registered, so registration alone makes nothing
    // due; this move is the arrival that does.
    room->gotoAndStop("r2");
    room->gotoAndStop("r2");  // already there: nothing more
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"room@r2"}));
  // Frame 2 is the frame labelled r2, so going there by number is no arrival either and the trace
  // keeps its single entry.
  stage.handleEvent([&] { room->gotoAndStop(2); });
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(Timeline, RegisteringForShownFrameRunsAfterTheHandlerOnlyIfStillThere) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] {
    room->stop();
    room->addFrameScript("r1", record(room, "room@r1"));
    ran.push_back("handler end");
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"handler end", "room@r1"}));

  // Clearing lets the second half be judged alone: its action is registered for the shown frame
  // r1, but the room is on r2 when the handler ends.
  ran.clear();
  stage.handleEvent([&] {
    room->addFrameScript("r1", record(room, "stale"));
    room->gotoAndStop("r2");  // left the frame before its turn came
  });
  EXPECT_EQ(ran, std::vector<std::string>{});
}

TEST_F(Timeline, RegisteringAgainReplacesAndRunsOnce) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] {
    room->stop();
    room->addFrameScript("r1", record(room, "first"));
    room->addFrameScript("r1", record(room, "second"));
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}

TEST_F(Timeline, ActionSendingItsClipOnChainsThroughSkips) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  ClipPtr door;
  // This move has an event to itself because the door is not there until the room shows frame 2.
  stage.handleEvent([&] { room->gotoAndStop("r2"); });
  door = room->child("door");
  ASSERT_TRUE(door);
  // An idle label whose step is done skips to the next stage twice.
  stage.handleEvent([&] {
    door->addFrameScript("a1", [&] {
      ran.push_back("door@a1");
      door->gotoAndStop("a4");
      // This entry lands before "door@a4", which proves that a move inside an action only queues
      // the next one: the running action finishes first, and the whole chain still ends within the
      // same handleEvent.
      ran.push_back("after goto");
    });
    door->addFrameScript("a4", [&] {
      ran.push_back("door@a4");
      door->gotoAndStop("a5");
    });
    door->addFrameScript("a5", [&] {
      ran.push_back("door@a5");
      door->stop();
    });
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"door@a1", "after goto", "door@a4", "door@a5"}));
  EXPECT_EQ(door->currentLabel(), "a5");
}

TEST_F(Timeline, ChildArrivesAfterParentsActionSoParentCanRegisterIt) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] {
    room->stop();
    // Parents run before their children, so this action can still register actions for the door
    // and knob that have just appeared, and they run in the same event.
    room->addFrameScript("r2", [&] {
      ran.push_back("room@r2");
      ClipPtr door = room->child("door");
      // A failed ASSERT returns from this lambda only, not from the test; the final comparison of
      // the trace would then fail too.
      ASSERT_TRUE(door);  // built inside the move, reachable at once
      // The door is captured by value because this local is gone by the time the action runs;
      // references to the test's own locals stay valid.
      door->addFrameScript("a1", [&, door] {
        ran.push_back("door@a1");
        door->stop();
      });
      ClipPtr knob = door->child("knob");
      knob->addFrameScript("k1", [&, knob] {
        ran.push_back("knob@k1");
        knob->stop();
      });
    });
    room->gotoAndStop("r2");
  });
  EXPECT_EQ(ran, (std::vector<std::string>{"room@r2", "door@a1", "knob@k1"}));
}

TEST_F(Timeline, ClipThatLeavesTheTreeBeforeItsTurnIsSkipped) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] { room->gotoAndStop("r2"); });
  ClipPtr door = room->child("door");
  stage.handleEvent([&] {
    door->addFrameScript("a1", record(door, "door@a1"));
    // At this point the door's action is already waiting for the handler to end, so the removal
    // has to cancel it. The test's own pointer keeps the clip alive to be asked about afterwards.
    room->gotoAndStop("r1");  // the door's span ends: it is removed
  });
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(door->onStage());
  EXPECT_EQ(room->child("door"), nullptr);
}

TEST_F(Timeline, ChildrenKeptInsideTheirSpanAndCreatedAnewOnReentry) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] { room->gotoAndStop("r2"); });
  ClipPtr door = room->child("door");
  // Holding on to the first knob also makes the last comparison sound: while it lives, a new knob
  // cannot have the same address.
  ClipPtr knob = door->child("knob");
  stage.handleEvent([&] { door->gotoAndStop(2); });
  EXPECT_EQ(door->child("knob"), knob) << "kept while the parent moves inside the span";
  // The knob spans door frames 1 to 2, so the step from 1 to 2 kept it and frame 3 is the first to
  // drop it.
  stage.handleEvent([&] { door->gotoAndStop(3); });
  EXPECT_EQ(door->child("knob"), nullptr);
  stage.handleEvent([&] { door->gotoAndStop(1); });
  ASSERT_NE(door->child("knob"), nullptr);
  EXPECT_NE(door->child("knob"), knob) << "entering the span again makes a new child";
}

TEST_F(Timeline, PlayingAdvancesOneFramePerTickAndLoops) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  // Stopping the room does not stop its child: the door plays on by itself, while a room that
  // still played would loop to frame 1 and remove it.
  stage.handleEvent([&] { room->gotoAndStop("r2"); });
  ClipPtr door = room->child("door");
  ASSERT_TRUE(door->isPlaying());
  std::vector<int> frames;
  door->addFrameScript(4, [&] { ran.push_back("a4"); });
  stage.handleEvent([] {});
  for (int i = 0; i < 6; ++i) {
    stage.tick();
    frames.push_back(door->currentFrame());
  }
  // From frame 1 of 5, six ticks reach the end, wrap to 1 and go on to 2. Frame 4 is passed once,
  // hence one "a4".
  EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 5, 1, 2}));
  EXPECT_EQ(ran, (std::vector<std::string>{"a4"}));
}

// The door leaves the room's timeline while its knob, still playing, waits its turn in the same
// tick: the knob is held, but the door that was its parent is gone.
TEST_F(Timeline, ChildOfAClipThatLeavesTheTimelineIsOffStageAndStops) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  // The room must play here: it has two frames, so the next tick wraps it from 2 to 1 and ends the
  // door's span.
  stage.handleEvent([&] { room->gotoAndPlay("r2"); });
  ClipPtr door = room->child("door");
  ASSERT_TRUE(door);
  ClipPtr knob = door->child("knob");
  ASSERT_TRUE(knob);
  stage.handleEvent([&] {
    door->stop();
    knob->gotoAndPlay(1);
  });
  // With this pointer kept, the door would outlive its removal and the knob could still have a
  // parent.
  door.reset();  // only the room holds the door now
  stage.tick();
  EXPECT_EQ(room->currentFrame(), 1);
  EXPECT_EQ(knob->parent(), nullptr);
  EXPECT_FALSE(knob->onStage());
  // Had the knob been stepped in that tick, it would show frame 2.
  EXPECT_EQ(knob->currentFrame(), 1) << "a clip off the stage does not play on";
}

TEST_F(Timeline, ArtworkStopFrameStopsPlayback) {
  Symbol blink = symbol("Blink", 4);
  blink.stopFrames = {3};
  lib.add(blink);
  Stage stage(lib);
  ClipPtr b = stage.create("Blink", "b");
  stage.root().addChild(b);
  // Two ticks reach frame 3 and the other three must change nothing; without the stop, five ticks
  // would wrap round to frame 2.
  for (int i = 0; i < 5; ++i) stage.tick();
  EXPECT_EQ(b->currentFrame(), 3);
  EXPECT_FALSE(b->isPlaying());
}

// Each tick steps the playing clips in the order the tree holds them at that tick: clips that code
// adds, moves or removes between ticks are stepped in their new place, or no more.
TEST_F(Timeline, ClipsRearrangedByCodeStepWhereTheyNowStand) {
  lib.add(symbol("Blink", 4));
  Stage stage(lib);
  ClipPtr a = stage.create("Blink", "a"), b = stage.create("Blink", "b"), c = stage.create("Blink", "c");
  std::vector<std::string> stepped;
  stage.handleEvent([&] {
    // An action on each of the four frames makes every step leave the clip's name, whichever frame
    // it lands on. The raw pointer is enough since a, b and c hold the clips for the whole test.
    for (const ClipPtr& k : {a, b, c})
      for (int f = 1; f <= 4; ++f) k->addFrameScript(f, [&stepped, k = k.get()] { stepped.push_back(k->name()); });
  });
  Clip& root = stage.root();
  auto tickAfter = [&](const std::function<void()>& change) {
    stage.handleEvent(change);
    // Names logged while the change was handled are dropped here, so the result holds the steps of
    // one tick only.
    stepped.clear();
    stage.tick();
    return stepped;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(tickAfter([&] { root.addChild(a); }), (Names{"a"}));
  EXPECT_EQ(tickAfter([&] {
              root.addChild(b);
              root.addChild(c);
            }),
            (Names{"a", "b", "c"}));
  EXPECT_EQ(tickAfter([&] { root.setChildIndex(c.get(), 0); }), (Names{"c", "a", "b"}));
  EXPECT_EQ(tickAfter([&] { root.removeChild(a.get()); }), (Names{"c", "b"}));
  // A parent is stepped before its child, so a comes after b although it was created first.
  EXPECT_EQ(tickAfter([&] { b->addChild(a); }), (Names{"c", "b", "a"})) << "a movie inside a movie";
  // Adding a clip that already has a parent moves it: a is stepped once, in its new place, and no
  // longer under b.
  EXPECT_EQ(tickAfter([&] { root.addChildAt(a, 1); }), (Names{"c", "a", "b"})) << "moved up from inside b";
}

TEST_F(Timeline, RefreshReRegisteringEveryClipRunsEachOnce) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] { room->gotoAndStop("r2"); });
  ClipPtr door = room->child("door");
  auto wire = [&] {
    room->addFrameScript("r2", [&] {
      ran.push_back("room");
      room->stop();
    });
    door->addFrameScript("a1", [&] {
      ran.push_back("door");
      door->stop();
    });
  };
  stage.handleEvent(wire);
  stage.handleEvent([&] {
    wire();
    wire();
  });  // a refresh that wires twice in one handler
  // Two wirings in one handler still give one run per clip, so the two events make four entries,
  // not six.
  EXPECT_EQ(ran, (std::vector<std::string>{"room", "door", "room", "door"}));
}

TEST_F(Timeline, MissingLabelIsReportedNotFatal) {
  Stage stage(lib);
  ClipPtr room = stage.showMain()->child("room");
  stage.handleEvent([&] { room->gotoAndStop("nope"); });
  // A failed move leaves an error that names the label, and the clip stays on the frame it had.
  ASSERT_EQ(stage.errors().size(), 1u);
  EXPECT_NE(stage.errors()[0].find("nope"), std::string::npos);
  EXPECT_EQ(room->currentFrame(), 1);
}

TEST_F(Timeline, TimersAndTicksInterleaveInDueOrder) {
  Library l;
  l.frameRate = 10;  // a tick every 100 ms
  Symbol m = symbol("Main", 1);
  l.add(m);
  l.root = "Main";
  Stage stage(l);
  std::vector<std::string> seen;
  stage.addEnterFrame([&] { seen.push_back("tick@" + std::to_string(int(stage.now()))); });
  stage.setTimeout(150, [&] { seen.push_back("once@" + std::to_string(int(stage.now()))); });
  TimerId every = stage.setInterval(100, [&] { seen.push_back("every@" + std::to_string(int(stage.now()))); });
  // Ticks fall at 100 and 200 and the one-shot timer at 150. Where a tick and a timer share a
  // time, the tick goes first.
  stage.advance(250);
  stage.clearTimer(every);
  // The clock goes from 250 to 350, so only the tick at 300 is left; the cleared interval stays
  // silent.
  stage.advance(100);
  EXPECT_EQ(seen, (std::vector<std::string>{"tick@100", "every@100", "once@150", "tick@200", "every@200", "tick@300"}));
}

}  // namespace

namespace {

TEST(TimelineKeys, TweenedKeysMoveChildUntilCodeTakesOver) {
  Library lib;
  Symbol lid = symbol("Lid", 1);
  rect(lid, 0, 0, 10, 10);
  lib.add(lid);
  Symbol box = symbol("Box", 5);
  Item it;
  it.symbol = "Lid";
  it.name = "lid";
  // The span covers all five frames, so the lid fetched once below remains the same clip
  // throughout the loop.
  it.first = 1;
  it.last = 5;
  Keyframe k1{1, {}, true}, k5{5, {}, false}, k3{3, {}, false};
  k5.t.x = 100;
  k3.t.x = 50;
  k3.t.visible = false;
  k5.t.visible = false;  // the loader carries a key's visibility on to the next key
  k3.tween = true;
  it.keys = {k1, k3, k5};
  box.items.push_back(it);
  lib.add(box);
  lib.root = "Box";
  Stage stage(lib);
  ClipPtr b = stage.showMain();
  ClipPtr l = b->child("lid");
  std::vector<std::pair<double, bool>> seen;
  for (int f = 1; f <= 5; ++f) {
    stage.handleEvent([&] { b->gotoAndStop(f); });
    seen.push_back({l->x(), l->visible()});
  }
  // Position is interpolated between keys: frame 2 lies halfway from 0 to 50, giving 25, and frame
  // 4 halfway from 50 to 100, giving 75. Visibility is not blended but holds the last key's value,
  // so the lid stays visible on frame 2 and vanishes at 3.
  EXPECT_EQ(seen,
            (std::vector<std::pair<double, bool>>{{0, true}, {25, true}, {50, false}, {75, false}, {100, false}}));
  l->setVisible(true);
  l->setX(7);
  // The keys would put the lid at x 25 on this frame; once code has set the position, the timeline
  // leaves it at 7.
  stage.handleEvent([&] { b->gotoAndStop(2); });
  EXPECT_EQ(l->x(), 7);
  EXPECT_TRUE(l->visible());
}

}  // namespace
