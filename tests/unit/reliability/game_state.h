#pragma once
// What a player's progress is at one moment, in a form two games can be compared in: every saved
// field of the state (flags, pieces, inventory order, the open zoom shot, the level table), the
// score and the countdown, and what the screen offers (which clips a finger can tap, which frame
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
  std::set<std::string> tappable;          // paths of shown clips that a tap can reach now
  std::map<std::string, int> stillFrames;  // path -> frame, of shown clips that do not play
};

GameState captureState(game::Game& game, platform::Stage& stage);

// One line per difference, naming the field or clip and both values; empty when equal.
// The screen, the level and every saved field of the progress.
std::vector<std::string> progressDifferences(const GameState& expected, const GameState& actual);
// What the screen offers: the clips that can be tapped and the frames of the still ones.
std::vector<std::string> viewDifferences(const GameState& expected, const GameState& actual);
// Score and countdown, when `actual` has spent `secondsAhead` more ticking seconds on the game
// page than `expected` (7 points each, and one second off the countdown, which starts over at 480).
std::vector<std::string> clockDifferences(const GameState& expected, const GameState& actual, int secondsAhead);

// The differences as one message, at most `limit` lines.
std::string describe(const std::vector<std::string>& differences, size_t limit = 12);

}  // namespace reliability
