#pragma once
// Service events wait here until the game's thread asks for them, so no callback
// ever runs from inside a steering call or from another thread.
#include <cstddef>
#include <deque>
#include <functional>

namespace platform {

class EventQueue {
 public:
  void post(std::function<void()> event);

  // Runs the events that were waiting when it was called, oldest first. Events
  // posted while it runs wait for the next call: a handler that answers an event
  // with a request that posts another (a video that is never filled) cannot spin.
  // Returns how many ran. If one throws, the ones after it stay queued.
  std::size_t deliver();

  std::size_t pending() const { return events_.size(); }

 private:
  std::deque<std::function<void()>> events_;
};

}  // namespace platform
