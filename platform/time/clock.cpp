#include "platform/time/clock.h"

#include <algorithm>

namespace platform {

TimerId Clock::add(double ms, double every, std::function<void()> fn) {
  TimerId id = next_++;
  // An interval of 0 would fire forever within one instant; the runtime treats it as one frame.
  if (every > 0 && every < 1) every = 1;
  timers_[id] = Timer{now_ + std::max(0.0, ms), every, std::move(fn)};
  return id;
}

std::optional<double> Clock::nextDue() const {
  std::optional<double> best;
  for (auto& [id, t] : timers_)
    if (!best || t.due < *best) best = t.due;
  return best;
}

bool Clock::runOneDue(double t) {
  // Earliest due first; among equals, the one set up first (ids grow, and the map walks them in order).
  auto best = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due > t) continue;
    if (best == timers_.end() || it->second.due < best->second.due) best = it;
  }
  if (best == timers_.end()) return false;
  now_ = std::max(now_, best->second.due);
  std::function<void()> fn = best->second.fn;  // the callback may clear its own timer
  if (best->second.every > 0)
    best->second.due += best->second.every;
  else
    timers_.erase(best);
  fn();
  return true;
}

}  // namespace platform
