#pragma once
// Game time: one clock that only the front end moves forward. Nothing reads the wall clock, so
// a replay under the headless driver runs the same way on every machine.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace platform {

using TimerId = uint64_t;

class Clock {
 public:
  double now() const { return now_; }  // ms since the game started
  // One-shot delay and repeating interval; callbacks run on the game's thread when due.
  TimerId setTimeout(double ms, std::function<void()> fn) { return add(ms, 0, std::move(fn)); }
  TimerId setInterval(double ms, std::function<void()> fn) { return add(ms, ms, std::move(fn)); }
  void clear(TimerId id) { timers_.erase(id); }
  bool pending(TimerId id) const { return timers_.count(id) > 0; }
  size_t count() const { return timers_.size(); }

  // Due time of the earliest timer, if any.
  std::optional<double> nextDue() const;
  // Sets the time to `t` and runs the earliest timer due at or before it (one only, so the
  // caller can interleave frame ticks and drain frame actions between callbacks).
  bool runOneDue(double t);
  void setNow(double t) { now_ = t; }

 private:
  struct Timer {
    double due, every;
    std::function<void()> fn;
  };
  TimerId add(double ms, double every, std::function<void()> fn);
  std::map<TimerId, Timer> timers_;
  double now_ = 0;
  TimerId next_ = 1;
};

}  // namespace platform
