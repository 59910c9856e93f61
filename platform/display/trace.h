#pragma once
// Named debug channels (timeline, taps, timers, state), off by default. Tests and the headless
// driver switch a channel on and read its lines.
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Trace {
 public:
  void enable(const std::string& channel) { on_.insert(channel); }
  void disable(const std::string& channel) { on_.erase(channel); }
  bool enabled(const std::string& channel) const { return !on_.empty() && on_.count(channel) > 0; }
  void write(const std::string& channel, const std::string& line) {
    if (!enabled(channel)) return;
    lines_.push_back(channel + ": " + line);
    if (sink_) sink_(lines_.back());
  }
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  std::set<std::string> on_;
  std::vector<std::string> lines_;
  std::function<void(const std::string&)> sink_;
};

}  // namespace platform
