/*
 * Checks how a `Signal` and the `Subscription` objects returned by `connect()` share a connection.
 * `emit()` calls the connected handlers in order, and a handler stays connected until its
 * subscription is destroyed, disconnected or assigned over. The harder cases change the
 * connections while an emit is running, or let the signal end first.
 */
#include "platform/services/event_signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Signal, CallsHandlersInConnectionOrderWithTheArguments) {
  Signal<std::string, int> s;
  std::vector<std::string> seen;
  Subscription a = s.connect([&](const std::string& text, int n) { seen.push_back("a:" + text + std::to_string(n)); });
  Subscription b = s.connect([&](const std::string& text, int n) { seen.push_back("b:" + text + std::to_string(n)); });
  s.emit("x", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a:x1", "b:x1"}));
}

// A game thrown away while the device keeps running must not be called back.
TEST(Signal, AHandlerIsHeardOnlyWhileItsSubscriptionLives) {
  Signal<> s;
  int calls = 0;
  {
    Subscription sub = s.connect([&] { ++calls; });
    s.emit();
    EXPECT_TRUE(sub.connected());
  }
  s.emit();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(s.empty());
}

TEST(Signal, MovingASubscriptionKeepsOneConnectionAndAssigningDropsTheOld) {
  Signal<> s;
  int first = 0, second = 0;
  Subscription held = s.connect([&] { ++first; });
  Subscription moved = std::move(held);
  EXPECT_FALSE(held.connected());
  s.emit();
  // The new handler is connected first, then the assignment drops the connection `moved` held
  // before. The second emit therefore reaches only the new handler, and each count stays at 1.
  moved = s.connect([&] { ++second; });
  s.emit();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(Signal, ChangesDuringAnEmitTakeEffectAsDocumented) {
  Signal<> s;
  std::vector<std::string> seen;
  std::optional<Subscription> late;
  // Declared before `first` because that handler refers to it, but connected after it, so `first`
  // runs earlier and can still cut it off.
  Subscription second;
  Subscription first = s.connect([&] {
    seen.push_back("first");
    second.disconnect();                                           // skipped in this very emit
    if (!late) late = s.connect([&] { seen.push_back("late"); });  // heard from the next emit on
  });
  second = s.connect([&] { seen.push_back("second"); });
  s.emit();
  EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
  s.emit();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Signal, AHandlerMayDropItselfWhileItRuns) {
  Signal<> s;
  auto token = std::make_shared<int>(7);
  int seenValue = 0;
  Subscription self;
  // `token` is captured by copy, so it lives inside the handler itself. Reading it after
  // `disconnect()` is valid only if the signal keeps a running handler alive until it returns.
  self = s.connect([&, token] {
    self.disconnect();
    seenValue = *token;  // its captures are still alive after the disconnect
  });
  s.emit();
  s.emit();
  EXPECT_EQ(seenValue, 7);
  EXPECT_TRUE(s.empty());
}

TEST(Signal, ASubscriptionMayOutliveItsSignal) {
  Subscription sub;
  {
    Signal<> s;
    sub = s.connect([] {});
  }
  // The signal's end breaks the connection from its side, so the later `disconnect()` has nothing
  // to do and must not touch the destroyed signal.
  EXPECT_FALSE(sub.connected());
  sub.disconnect();
}

}  // namespace
}  // namespace platform
