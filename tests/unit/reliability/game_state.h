#pragma once
// What a player's progress is at one moment, in a form two games can be compared in: every saved
// field of the state (flags, pieces, inventory order, the open zoom shot, the level table), the
// score and the countdown, and what the screen offers (which clips can be tapped, which frame
// each clip that stands still shows).
#include <map>
#include <set>
#include <string>
#include <vector>

#include "packages/Game.h"
#include "platform/display/stage.h"

namespace reliability {

struct GameState {
  std::map<std::string, std::string> fields;  // saved key -> its value as text (not score, time)
  int level = 0;
  int score = 0;
  double time = 0;
  std::string screen;
  std::set<std::string> tappable;           // paths of shown clips with a tap handler, input on
  std::map<std::string, int> stillFrames;   // path -> frame, of shown clips that do not play
};

GameState captureState(game::Game& game, platform::Stage& stage);

// One line per difference, naming the field or clip and both values; empty when equal.
// Score and countdown are compared only when `withClock` is set.
std::vector<std::string> differences(const GameState& expected, const GameState& actual, bool withClock);

// The differences as one message, at most `limit` lines.
std::string describe(const std::vector<std::string>& differences, size_t limit = 12);

}  // namespace reliability
