// The host frame step every front end runs: device events first, then clamped time at the
// artwork's frame rate; an app that ended gets no more time.
#include "platform/display/host_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services/event_queue.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

namespace {

// A 30 fps stage with one clip of three frames, "spin", each drawn otherwise.
Library spinning() {
  Library lib;
  Symbol spin = symbol("Spin", 3);
  for (int f = 1; f <= 3; ++f) rect(spin, 0, 0, 3 + 2 * f, 5, f, f);
  lib.add(spin);
  Symbol main = symbol("Main", 1);
  place(main, "Spin", "spin", 1, 1);
  lib.add(main);
  lib.root = "Main";
  lib.frameRate = 30;
  return lib;
}

struct HostFrameTest : ::testing::Test {
  Library lib;
  std::unique_ptr<Stage> stage;
  EventQueue events;
  bool ended = false;
  std::vector<std::string> seen;
  HostDevice host{[this] { events.deliver(); }, [this] { return ended; }};

  void SetUp() override {
    Symbol main = symbol("Main", 1);
    rect(main, 0, 0, 10, 10);
    lib.add(main);
    lib.root = "Main";
    lib.frameRate = 30;
    stage = std::make_unique<Stage>(lib);
    stage->showMain();
    stage->addEnterFrame([this] { seen.push_back("tick"); });
  }
};

TEST_F(HostFrameTest, DeliversBeforeTimeMovesAndCountsTheGameFrames) {
  events.post([this] { seen.push_back("event"); });
  HostFrame f = stepHost(*stage, host, 100);  // three ticks of a 30 fps artwork
  EXPECT_EQ(f.gameFrames, 3u);
  EXPECT_FALSE(f.exited);
  EXPECT_EQ(seen, (std::vector<std::string>{"event", "tick", "tick", "tick"}));
  EXPECT_DOUBLE_EQ(stage->now(), 100);
  // Less than a frame's time: the clock moves, no tick runs.
  EXPECT_EQ(stepHost(*stage, host, 1).gameFrames, 0u);
  EXPECT_NEAR(msToNextGameFrame(*stage), 400.0 / 3 - 101, 1e-9);
}

TEST_F(HostFrameTest, ClampsAStallAndNeverRunsBackwards) {
  stepHost(*stage, host, 10000);
  EXPECT_DOUBLE_EQ(stage->now(), kMaxHostFrameMs);
  stepHost(*stage, host, -50);
  EXPECT_DOUBLE_EQ(stage->now(), kMaxHostFrameMs);
  HostDevice simulated = host;
  simulated.maxFrameMs = 1e9;
  stepHost(*stage, simulated, 10000);
  EXPECT_DOUBLE_EQ(stage->now(), kMaxHostFrameMs + 10000);
}

TEST_F(HostFrameTest, AnAppThatEndedWhileItsEventsRanGetsNoMoreTime) {
  events.post([this] { ended = true; });
  HostFrame f = stepHost(*stage, host, 100);
  EXPECT_TRUE(f.exited);
  EXPECT_EQ(f.gameFrames, 0u);
  EXPECT_DOUBLE_EQ(stage->now(), 0);
  EXPECT_TRUE(seen.empty());
}

// A small scene for the sleeping host: a clip that spins through frames that all draw the same,
// a lamp that blinks every 8 frames (16 frames: one rect, then another), and a slide whose dot
// holds still for 5 frames and then moves; each may have frames where its timeline stops.
struct SleepScene {
  Library lib;
  std::unique_ptr<Stage> stage;
  ClipPtr main, spin, blink, slide;
  explicit SleepScene(std::vector<int> blinkStops = {}, std::vector<int> slideStops = {}) {
    Symbol dot = symbol("Dot", 1);
    rect(dot, 0, 0, 4, 4);
    lib.add(dot);
    Symbol spinning = symbol("Spin", 3);
    rect(spinning, 0, 0, 5, 5);
    lib.add(spinning);
    Symbol lamp = symbol("Blink", 16);
    rect(lamp, 0, 0, 6, 6, 1, 8);
    rect(lamp, 0, 0, 6, 3, 9, 16);
    lamp.stopFrames = blinkStops;
    lib.add(lamp);
    Symbol sliding = symbol("Slide", 10);
    place(sliding, "Dot", "dot", 1, 10);
    Keyframe held{6, {}, true}, moved{10, {}, false};
    moved.t.x = 40;
    sliding.items.back().keys.push_back(held);
    sliding.items.back().keys.push_back(moved);
    sliding.stopFrames = slideStops;
    lib.add(sliding);
    Symbol m = symbol("Main", 1);
    place(m, "Spin", "spin", 1, 1);
    place(m, "Blink", "blink", 1, 1, 100);
    place(m, "Slide", "slide", 1, 1, 200);
    lib.add(m);
    lib.root = "Main";
    lib.frameRate = 30;
    stage = std::make_unique<Stage>(lib);
    main = stage->showMain();
    spin = main->child("spin");
    blink = main->child("blink");
    slide = main->child("slide");
  }
};

// A page that sleeps while nothing can be seen to change, until the game's next timer or the next
// frame that draws differently or has an action, and then catches up, runs the game exactly as
// one that steps every frame (the same frame actions and timers at the same game times, no time
// lost to the stall clamp), shows the same pictures at the same game frames, and wakes in time:
// nothing runs or changes more than a frame before the page is awake to show it.
TEST(HostSleep, SleepingUntilTheGameIsBusyRunsTheSameGameAsSteppingEveryFrame) {
  auto run = [](bool sleeping) {
    SleepScene scene({}, {10});
    Stage& stage = *scene.stage;
    ClipPtr c = scene.spin;
    std::vector<std::string> seen;
    std::vector<double> at;
    auto note = [&](const std::string& what) {
      seen.push_back(what + "@" + std::to_string(stage.now()));
      at.push_back(stage.now());
    };
    for (int f = 1; f <= 3; ++f) c->addFrameScript(f, [&, f] { note("spin " + std::to_string(f)); });
    // The lamp loops for the whole run, one of its quiet frames with an action; the slide plays
    // its held stretch, moves and stops.
    scene.blink->addFrameScript(12, [&] { note("blink 12"); });
    stage.setTimeout(250, [&] {
      note("stop");
      c->stop();
    });
    stage.setInterval(700, [&] { note("second"); });
    stage.setTimeout(2600, [&] {
      note("play");
      c->play();
    });
    stage.setTimeout(2900, [&] {
      note("stop again");
      c->stop();
      TweenOptions t;
      t.seconds = 0.2;
      t.x = 40;
      t.onComplete = [&] { note("tweened x " + std::to_string(c->x())); };
      stage.tweens().to(c, t);
    });
    HostDevice host{nullptr, nullptr};
    HostSleep sleep;
    std::vector<double> sleeps;
    std::vector<std::string> pictures;  // what is shown at each change, and at which tick
    uint64_t shown = stage.shownRevision();
    double wall = 0, late = 0;
    while (wall < 3990) {
      // Stepping every frame: just past each tick, so that each step shows one game frame.
      double ms = sleeping ? std::max(1.0, sleep.next(stage, 1000)) : msToNextGameFrame(stage) + 1e-6;
      ms = std::min(ms, 4000 - wall);
      sleeps.push_back(ms);
      wall += ms;
      size_t before = at.size();
      uint64_t ticks = stage.ticks();
      sleep.step(stage, host, ms);
      for (size_t i = before; i < at.size(); ++i) late = std::max(late, wall - at[i]);
      if (stage.shownRevision() != shown) {
        shown = stage.shownRevision();
        // The picture changed at the last tick of this step (or at a timer after it).
        if (stage.ticks() > ticks) late = std::max(late, wall - stage.nextTickAt() + 1000.0 / 30);
        pictures.push_back("tick " + std::to_string(stage.ticks()) + ": spin " + std::to_string(c->currentFrame()) +
                           " x " + std::to_string(c->x()) + ", blink " + std::to_string(scene.blink->currentFrame()) +
                           ", slide " + std::to_string(scene.slide->currentFrame()));
      }
    }
    return std::make_tuple(seen, sleeps, late, pictures);
  };
  auto [everyFrame, frameSteps, lateEveryFrame, framePictures] = run(false);
  auto [asleep, sleeps, lateAsleep, asleepPictures] = run(true);
  EXPECT_EQ(asleep, everyFrame);
  EXPECT_EQ(asleepPictures, framePictures);
  EXPECT_GE(framePictures.size(), 20u);  // the lamp, the slide and the tween were all seen
  EXPECT_LE(lateAsleep, 1000.0 / 30 + 1e-6);
  // It did sleep: far fewer wake-ups, through the lamp's and the slide's quiet frames.
  EXPECT_LT(sleeps.size(), frameSteps.size() / 2);
  EXPECT_GT(*std::max_element(sleeps.begin(), sleeps.end()), 2 * 1000.0 / 30);
}

TEST(HostSleep, TheGameIsBusyAtTheFirstFrameThatDrawsDifferentlyOrActsElseAtItsNextTimer) {
  const double frame = 1000.0 / 30;
  struct Case {
    const char* what;
    std::function<void(SleepScene&)> set;
    double busy;  // ms from now; < 0: never
    std::vector<int> blinkStops = {};
  };
  const Case cases[] = {
      {"a lamp whose next frame draws differently", [](SleepScene& s) { s.blink->gotoAndPlay(8); }, frame},
      {"a lamp that looks the same for 7 more frames", [](SleepScene& s) { s.blink->gotoAndPlay(1); }, 8 * frame},
      {"a lamp that loops back to a frame that draws differently", [](SleepScene& s) { s.blink->gotoAndPlay(16); },
       frame},
      {"a clip that loops through frames that all draw the same", [](SleepScene& s) { s.spin->play(); }, -1},
      {"a frame action two frames ahead",
       [](SleepScene& s) {
         s.spin->addFrameScript(3, [] {});
         s.spin->play();
       },
       2 * frame},
      {"a held child, then moving", [](SleepScene& s) { s.slide->play(); }, 6 * frame},
      {"a moving child that loops back to its held place", [](SleepScene& s) { s.slide->gotoAndPlay(10); }, frame},
      {"two clips: the earlier one counts",
       [](SleepScene& s) {
         s.blink->gotoAndPlay(3);
         s.slide->play();
       },
       6 * frame},
      {"a hidden lamp",
       [](SleepScene& s) {
         s.blink->setVisible(false);
         s.blink->gotoAndPlay(8);
       },
       -1},
      {"a lamp in a hidden parent",
       [](SleepScene& s) {
         s.main->setVisible(false);
         s.blink->gotoAndPlay(8);
       },
       -1},
      {"a hidden clip's frame action still counts",
       [](SleepScene& s) {
         s.spin->setVisible(false);
         s.spin->addFrameScript(2, [] {});
         s.spin->play();
       },
       frame},
      {"a lamp stopping for good on a frame that draws the same",
       [](SleepScene& s) { s.blink->gotoAndPlay(2); },
       -1,
       {5}},
      {"a timeline child that code took away comes back at the next frame",
       [](SleepScene& s) {
         s.blink->gotoAndPlay(2);
         s.blink->removeChild(s.blink->childAt(0).get());
       },
       frame},
      {"a quiet lamp and an earlier timer",
       [](SleepScene& s) {
         s.blink->gotoAndPlay(1);
         s.stage->setTimeout(100, [] {});
       },
       100},
      {"a quiet lamp and a later timer",
       [](SleepScene& s) {
         s.blink->gotoAndPlay(1);
         s.stage->setTimeout(400, [] {});
       },
       8 * frame},
      {"a frame listener", [](SleepScene& s) { s.stage->addEnterFrame([] {}); }, frame},
      {"a tween",
       [](SleepScene& s) {
         TweenOptions t;
         t.x = 40;
         s.stage->tweens().to(s.spin, t);
       },
       frame},
      {"a timer", [](SleepScene& s) { s.stage->setTimeout(400, [] {}); }, 400},
      {"nothing", [](SleepScene&) {}, -1},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    SleepScene scene(k.blinkStops);
    Stage& stage = *scene.stage;
    stage.handleEvent([&] {
      for (auto& c : {scene.spin, scene.blink, scene.slide}) c->stop();
      k.set(scene);
    });
    if (k.busy < 0) {
      EXPECT_TRUE(std::isinf(stage.nextBusyAt()));
      EXPECT_DOUBLE_EQ(msToNextBusyFrame(stage, 1000), 1000);
    } else {
      EXPECT_NEAR(msToNextBusyFrame(stage, 1000), k.busy, 1e-9);
    }
  }
}

// The window's loop, on simulated time: it waits for input or until the game is busy, steps the
// game up to now after each wait and before each input, and draws what changed at most once a
// game frame. It runs the same game at the same game times as a host stepping every frame, hands
// input over at its own time, shows every change within a frame (a tap's too, while the game
// sleeps until a timer far away), and draws nothing when nothing changed.
TEST(HostLoop, WaitingForInputRunsTheSameGameAndShowsEveryChangeWithinAFrame) {
  struct Run {
    std::vector<std::string> seen;
    std::vector<double> waits, drawnAt, changedAt;
    std::vector<uint64_t> drawnTicks;
    double tapAt = -1;
  };
  const double frame = 1000.0 / 30;
  auto run = [&](bool waiting) {
    Library lib;
    Symbol spin = symbol("Spin", 3);
    rect(spin, 0, 0, 5, 5, 1, 1);  // its frames draw otherwise: each one it plays is drawn
    rect(spin, 0, 0, 9, 9, 2, 3);
    lib.add(spin);
    Symbol dot = symbol("Dot", 1);
    rect(dot, 0, 0, 4, 4);
    lib.add(dot);
    Symbol main = symbol("Main", 1);
    place(main, "Spin", "spin", 1, 1);
    place(main, "Dot", "dot", 1, 1, 100, 100);
    lib.add(main);
    lib.root = "Main";
    lib.frameRate = 30;
    Stage stage(lib);
    ClipPtr m = stage.showMain();
    ClipPtr spinning = m->child("spin"), shown = m->child("dot");
    Run r;
    auto note = [&](const std::string& what) { r.seen.push_back(what + "@" + std::to_string(stage.now())); };
    for (int f = 1; f <= 3; ++f) spinning->addFrameScript(f, [&, f] { note("spin " + std::to_string(f)); });
    stage.setTimeout(250, [&] {
      note("stop");
      spinning->stop();
    });
    // The countdown's second: a change shown, and nothing else moves until the next one.
    stage.setInterval(700, [&] {
      note("second");
      shown->setX(shown->x() + 1);
      r.changedAt.push_back(stage.now());
    });
    // Taps while the game is quiet: two only show (the first in the game frame just drawn), the
    // others set the clip playing again and stop it.
    struct Tap {
      double at;
      std::function<void()> fn;
    };
    std::vector<Tap> taps = {
        {1410.25,
         [&] {
           note("tap right after a drawing");
           shown->setX(shown->x() + 5);
           r.changedAt.push_back(stage.now());
         }},
        {1500.5,
         [&] {
           note("tap moves the dot");
           r.tapAt = stage.now();
           shown->setY(120);
           r.changedAt.push_back(stage.now());
         }},
        {2600.25,
         [&] {
           note("tap plays");
           spinning->play();
         }},
        {2900.75,
         [&] {
           note("tap stops");
           spinning->stop();
         }},
    };
    HostDevice host{nullptr, nullptr};
    HostLoop loop;
    double wall = 0;
    size_t nextTap = 0;
    auto drawIfDue = [&] {
      if (!loop.drawDue(stage, 800, 480)) return;
      loop.drawn(stage, 800, 480);
      r.drawnAt.push_back(wall);
      r.drawnTicks.push_back(stage.ticks());
    };
    loop.catchUp(stage, host, wall);
    drawIfDue();
    while (wall < 4000) {
      double wait = waiting ? loop.waitMs(stage, 800, 480) : frame;
      r.waits.push_back(wait);
      double until = std::min(wall + wait, 4000.0);
      bool tap = nextTap < taps.size() && taps[nextTap].at <= until;
      wall = tap ? taps[nextTap].at : until;
      loop.catchUp(stage, host, wall);
      if (tap) {
        taps[nextTap++].fn();
        loop.catchUp(stage, host, wall);
      }
      drawIfDue();
    }
    return r;
  };
  Run everyFrame = run(false), waited = run(true);
  EXPECT_EQ(waited.seen, everyFrame.seen);
  EXPECT_DOUBLE_EQ(waited.tapAt, 1500.5) << "the tap lands at its own time, not at the game's last step";
  // Every change shown within a frame of its game time (the game's time is the wall's here).
  for (double t : waited.changedAt) {
    auto drawn = std::lower_bound(waited.drawnAt.begin(), waited.drawnAt.end(), t);
    ASSERT_NE(drawn, waited.drawnAt.end()) << "the change at " << t << " is never drawn";
    EXPECT_LE(*drawn - t, frame + 1) << "the change at " << t << " is drawn late";
  }
  // At most one drawing a game frame, and none while nothing changes: the stopped game between
  // its seconds and taps draws only those.
  for (size_t i = 1; i < waited.drawnTicks.size(); ++i) EXPECT_LT(waited.drawnTicks[i - 1], waited.drawnTicks[i]);
  EXPECT_EQ(std::count_if(waited.drawnAt.begin(), waited.drawnAt.end(), [](double t) { return t > 300 && t < 2600; }),
            5)
      << "the seconds at 700, 1400 and 2100 and the taps at 1410.25 and 1500.5";
  // It waited: far fewer wake-ups, a whole ms at least each, the longest up to the next second.
  EXPECT_LT(waited.waits.size(), everyFrame.waits.size() / 2);
  EXPECT_GE(*std::min_element(waited.waits.begin(), waited.waits.end()), 1);
  EXPECT_GE(*std::max_element(waited.waits.begin(), waited.waits.end()), 500);
}

TEST(HostLoop, WaitsUntilTheNextGameFrameOnlyWhenAnythingMovesOrIsLeftToDraw) {
  struct Case {
    const char* what;
    std::function<void(Stage&, Clip&)> set;  // after the first drawing
    int wait;
  };
  const Case cases[] = {
      {"nothing at all", [](Stage&, Clip&) {}, 1000},
      {"a timer", [](Stage& s, Clip&) { s.setTimeout(400, [] {}); }, 400},
      {"a clip playing", [](Stage&, Clip& c) { c.play(); }, 34},
      {"a change not drawn yet", [](Stage&, Clip& c) { c.setX(30); }, 34},
      {"a change not drawn yet and a timer sooner",
       [](Stage& s, Clip& c) {
         c.setX(30);
         s.setTimeout(10.5, [] {});
       },
       11},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    Library lib = spinning();
    Stage stage(lib);
    ClipPtr c = stage.showMain()->child("spin");
    c->stop();
    HostDevice host{nullptr, nullptr};
    HostLoop loop;
    loop.catchUp(stage, host, 5000);
    EXPECT_EQ(loop.waitMs(stage, 800, 480), 0) << "nothing drawn yet: at once";
    loop.drawn(stage, 800, 480);
    stage.handleEvent([&] { k.set(stage, *c); });
    EXPECT_EQ(loop.waitMs(stage, 800, 480), k.wait);
    loop.repaint();
    EXPECT_EQ(loop.waitMs(stage, 800, 480), 0) << "a window uncovered is drawn at once";
  }
}

}  // namespace
