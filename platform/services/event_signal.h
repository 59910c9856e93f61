#pragma once
// One event of a service and the handlers listening to it. A handler stays
// connected for as long as its Subscription lives, so a game that is thrown away
// (a replay's restart) stops hearing the device without any clean-up call.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotBase {
  bool connected = true;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
  Subscription(Subscription&& other) noexcept : slot_(std::move(other.slot_)) { other.slot_.reset(); }
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      disconnect();
      slot_ = std::move(other.slot_);
      other.slot_.reset();
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { disconnect(); }

  void disconnect() {
    if (auto slot = slot_.lock()) slot->connected = false;
    slot_.reset();
  }
  bool connected() const {
    auto slot = slot_.lock();
    return slot && slot->connected;
  }

 private:
  std::weak_ptr<detail::SlotBase> slot_;
};

template <typename... Args>
class Signal {
 public:
  [[nodiscard]] Subscription connect(std::function<void(Args...)> handler) {
    prune();
    auto slot = std::make_shared<Slot>();
    slot->handler = std::move(handler);
    slots_.push_back(slot);
    return Subscription(slot);
  }

  // Calls the handlers in the order they connected. One connected during the
  // call hears the next emit only; one disconnected during the call is skipped.
  void emit(const Args&... args) {
    std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    struct Depth {
      Signal& s;
      explicit Depth(Signal& sig) : s(sig) { ++s.emitting_; }
      ~Depth() {
        --s.emitting_;
        s.prune();
      }
    } depth(*this);
    for (auto& slot : snapshot) {
      if (slot->connected && slot->handler) slot->handler(args...);
    }
  }

  bool empty() const {
    return std::none_of(slots_.begin(), slots_.end(), [](const auto& s) { return s->connected; });
  }

 private:
  struct Slot : detail::SlotBase {
    std::function<void(Args...)> handler;
  };

  // A disconnected handler is only dropped here, never while it may be running.
  void prune() {
    if (emitting_ > 0) return;
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s->connected; }),
                 slots_.end());
  }

  std::vector<std::shared_ptr<Slot>> slots_;
  int emitting_ = 0;
};

}  // namespace platform
