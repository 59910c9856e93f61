// The host frame step every front end runs: device events first, then clamped time at the
// artwork's frame rate; an app that ended gets no more time.
#include "platform/display/host_frame.h"

#include <gtest/gtest.h>

#include <string>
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

}  // namespace
