#pragma once
// A seeded random player: it taps, presses and drags on whatever the stage shows, and now and
// then presses the home button, sends the app to the background, restarts it or takes the
// network away for a while, or opens an examine view over a close-up and taps down. After every
// event it checks what must always hold: nothing failed (no exception, no artwork fault), input is
// never locked for longer than the longest animation with its delay, the player is never stuck
// (dead_ends.h) and the save record, when there is one, loads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geometry.h"
#include "tests/unit/reliability/played_game.h"

namespace reliability {

// Splitmix64: the same numbers from a seed on every machine and library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
  double unit() { return double(next() >> 11) / double(uint64_t(1) << 53); }

 private:
  uint64_t state_;
};

class RandomPlayer {
 public:
  RandomPlayer(PlayedGame& game, uint64_t seed);

  // Plays events until `gameMs` of game time have passed; the first broken rule ends it.
  std::optional<std::string> play(double gameMs);

  // The events so far, one line each ("12.3 s: tap MainGameMc/Clip1/m3 at (412, 130)").
  const std::vector<std::string>& log() const { return log_; }
  std::string logTail(size_t lines) const;

  // How long input may stay locked: the longest timeline of the artwork with the longest delay.
  double lockLimitMs() const { return lockLimitMs_; }

 private:
  std::optional<std::string> event();
  std::optional<std::string> pass(double ms);  // time passes in short steps, each checked
  std::optional<std::string> anEvent();
  std::optional<std::string> checks(bool withRecord = false);  // the record is read after each event
  std::optional<std::string> tapSomething(bool tappableOnly);
  std::optional<std::string> pressSomething();
  std::optional<std::string> dragSomething();
  std::optional<std::string> lifecycle(const std::string& what);
  std::optional<std::string> examineOverCloseUp();
  std::optional<std::string> guarded(const std::function<void()>& action);
  void note(const std::string& line);

  struct Target {
    platform::ClipPtr clip;
    platform::Point point;
  };
  std::vector<platform::ClipPtr> shownClips(bool tappableOnly);
  std::optional<Target> pointOf(const platform::ClipPtr& clip);

  PlayedGame& g_;
  Rng rng_;
  double lockLimitMs_ = 0;
  double lockedMs_ = 0;
  int networkOffFor_ = 0;  // events left before the network comes back
  int exitsHandled_ = 0;
  bool inBackground_ = false;
  double playedMs_ =
      0;  // game time played so far, across restarts   // the app's exit requests answered so far by a restart
  std::vector<std::string> log_;
};

// Plays route `level` of the course from wherever the game stands, skipping the lines that
// cannot be done (their step was done already by someone else); then the next room must have
// started (the score page after room 12). Returns what went wrong, or nothing.
std::optional<std::string> finishByRoute(PlayedGame& game, int level);

}  // namespace reliability
