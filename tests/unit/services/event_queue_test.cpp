#include "platform/services/event_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(EventQueue, DeliversInPostedOrder) {
  EventQueue q;
  std::vector<int> seen;
  for (int i = 1; i <= 3; ++i) q.post([&seen, i] { seen.push_back(i); });
  EXPECT_EQ(q.deliver(), 3u);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(q.pending(), 0u);
  EXPECT_EQ(q.deliver(), 0u);
}

// A handler that answers every event with a new one (a video request that is
// never filled) must not keep one delivery running for ever.
TEST(EventQueue, EventsPostedDuringDeliveryWaitForTheNextCall) {
  EventQueue q;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    q.post(again);
  };
  q.post(again);
  EXPECT_EQ(q.deliver(), 1u);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(q.pending(), 1u);
  EXPECT_EQ(q.deliver(), 1u);
  EXPECT_EQ(runs, 2);
}

TEST(EventQueue, AThrowingEventLeavesTheLaterOnesQueued) {
  EventQueue q;
  std::vector<std::string> seen;
  q.post([&] { seen.push_back("first"); });
  q.post([] { throw std::runtime_error("broken handler"); });
  q.post([&] { seen.push_back("third"); });
  EXPECT_THROW(q.deliver(), std::runtime_error);
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  EXPECT_EQ(q.pending(), 1u);
  EXPECT_EQ(q.deliver(), 1u);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
}

TEST(EventQueue, IgnoresAnEmptyEvent) {
  EventQueue q;
  q.post(nullptr);
  EXPECT_EQ(q.pending(), 0u);
}

}  // namespace
}  // namespace platform
