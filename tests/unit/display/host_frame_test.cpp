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

// A page that sleeps while nothing moves, until the game's next timer, and then catches up, runs
// the game exactly as one that steps every frame (the same frame actions and timers at the same
// game times, no time lost to the stall clamp), and wakes in time: nothing runs more than a frame
// after its game time.
TEST(HostSleep, SleepingUntilTheGameIsBusyRunsTheSameGameAsSteppingEveryFrame) {
  auto run = [](bool sleeping) {
    Library lib;
    Symbol spin = symbol("Spin", 3);
    rect(spin, 0, 0, 5, 5);
    lib.add(spin);
    Symbol main = symbol("Main", 1);
    place(main, "Spin", "spin", 1, 1);
    lib.add(main);
    lib.root = "Main";
    lib.frameRate = 30;
    Stage stage(lib);
    ClipPtr m = stage.showMain();
    ClipPtr c = m->child("spin");
    std::vector<std::string> seen;
    std::vector<double> at;
    auto note = [&](const std::string& what) {
      seen.push_back(what + "@" + std::to_string(stage.now()));
      at.push_back(stage.now());
    };
    for (int f = 1; f <= 3; ++f) c->addFrameScript(f, [&, f] { note("spin " + std::to_string(f)); });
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
    double wall = 0, late = 0;
    while (wall < 3990) {
      double ms = sleeping ? std::max(1.0, sleep.next(stage, 1000)) : 1000.0 / 30;
      ms = std::min(ms, 4000 - wall);
      sleeps.push_back(ms);
      wall += ms;
      size_t before = at.size();
      sleep.step(stage, host, ms);
      for (size_t i = before; i < at.size(); ++i) late = std::max(late, wall - at[i]);
    }
    return std::make_tuple(seen, sleeps, late);
  };
  auto [everyFrame, frameSteps, lateEveryFrame] = run(false);
  auto [asleep, sleeps, lateAsleep] = run(true);
  EXPECT_EQ(asleep, everyFrame);
  EXPECT_LE(lateAsleep, 1000.0 / 30 + 1e-6);
  // It did sleep: far fewer wake-ups, the longest from one of the 700 ms seconds to the next.
  EXPECT_LT(sleeps.size(), frameSteps.size() / 2);
  EXPECT_DOUBLE_EQ(*std::max_element(sleeps.begin(), sleeps.end()), 700.0);
}

TEST(HostSleep, TheGameIsBusyAtItsNextFrameWhileAnythingMovesElseAtItsNextTimer) {
  struct Case {
    const char* what;
    std::function<void(Stage&, Clip&)> set;
    double busy;  // ms from now; < 0: never
  };
  const Case cases[] = {
      {"a clip playing", [](Stage&, Clip& c) { c.play(); }, 1000.0 / 30},
      {"a frame listener", [](Stage& s, Clip&) { s.addEnterFrame([] {}); }, 1000.0 / 30},
      {"a tween",
       [](Stage& s, Clip& c) {
         TweenOptions t;
         t.x = 40;
         s.tweens().to(c.self(), t);
       },
       1000.0 / 30},
      {"a timer", [](Stage& s, Clip&) { s.setTimeout(400, [] {}); }, 400},
      {"nothing", [](Stage&, Clip&) {}, -1},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    Library lib;
    Symbol spin = symbol("Spin", 3);
    lib.add(spin);
    Symbol main = symbol("Main", 1);
    place(main, "Spin", "spin", 1, 1);
    lib.add(main);
    lib.root = "Main";
    lib.frameRate = 30;
    Stage stage(lib);
    ClipPtr m = stage.showMain();
    ClipPtr c = m->child("spin");
    c->stop();
    k.set(stage, *c);
    if (k.busy < 0) {
      EXPECT_TRUE(std::isinf(stage.nextBusyAt()));
      EXPECT_DOUBLE_EQ(msToNextBusyFrame(stage, 1000), 1000);
    } else {
      EXPECT_NEAR(msToNextBusyFrame(stage, 1000), k.busy, 1e-9);
    }
  }
}

}  // namespace
