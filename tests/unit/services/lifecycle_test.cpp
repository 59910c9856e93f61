/*
 * Checks that a headless lifecycle queues what the script fires and that listeners hear it when
 * the queue is delivered, in firing order. The fixture turns each callback into a line of text in
 * one shared list, so the order across different kinds of event can be compared directly.
 */
#include "platform/services/lifecycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

class HeadlessLifecycleTest : public ::testing::Test {
 protected:
  HeadlessLifecycleTest() {
    subs.push_back(life.onStageActivated([this] { seen.push_back("stage active"); }));
    subs.push_back(life.onAppActivated([this] { seen.push_back("app active"); }));
    subs.push_back(life.onAppDeactivated([this] { seen.push_back("background"); }));
    subs.push_back(life.onKeyPressed([this](const KeyPress& k) { seen.push_back("key " + k.key); }));
    subs.push_back(life.onLaunched(
        [this](const LaunchEvent& l) { seen.push_back("launch " + std::to_string(l.arguments.size())); }));
  }
  // Declared before life, which is built on it: members are constructed in declaration order, so
  // subs and seen also exist by the time the constructor body subscribes.
  EventQueue q;
  HeadlessLifecycle life{q};
  std::vector<Subscription> subs;
  std::vector<std::string> seen;
};

TEST_F(HeadlessLifecycleTest, EventsArriveOnDeliveryInTheOrderFired) {
  life.fireLaunch({"--from-icon"});
  life.goToBackground();
  life.fireKey("Back");
  // This one call gives two events, app active and then stage active, so four calls yield five
  // lines.
  life.comeBack();
  EXPECT_TRUE(seen.empty());
  q.deliver();
  EXPECT_EQ(seen, (std::vector<std::string>{"launch 1", "background", "key Back", "app active", "stage active"}));
}

TEST_F(HeadlessLifecycleTest, ADroppedListenerHearsNothing) {
  subs.clear();
  life.fireAppDeactivated();
  life.fireStageActivated();
  EXPECT_EQ(q.deliver(), 2u);
  EXPECT_TRUE(seen.empty());
}

TEST_F(HeadlessLifecycleTest, ReportsArmUntilToldOtherwise) {
  EXPECT_EQ(life.processorArchitecture(), "ARM");
  life.setProcessorArchitecture("x86");
  EXPECT_EQ(life.processorArchitecture(), "x86");
}

}  // namespace
}  // namespace platform
