#pragma once
// The developer log: lines for whoever debugs the game, never shown to the player.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  virtual void write(std::string_view line) = 0;
};

// Keeps every line, in order, for tests to read.
class HeadlessLog final : public Log {
 public:
  void write(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); }
  void clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace platform
