#pragma once
// The course of the whole game as far as it is written: the route of each room, in order, from
// tests/replays/routes/level01.route up to the first room that has no route yet. A route plays
// one room from its start to the right arrow that opens the next, so the routes one after another
// play the game from the instruction page on.
#include <string>
#include <vector>

#include "platform/display/symbol.h"
#include "platform/replay/replay.h"
#include "platform/replay/words.h"

namespace reliability {

struct LevelCourse {
  int level = 0;
  std::string file;                              // the route file, for messages
  std::vector<platform::replay::Command> steps;  // its lines as the driver runs them; a repeat is one step
};

struct GameCourse {
  std::vector<LevelCourse> levels;  // 1, 2, ... without a gap
  std::vector<std::string> errors;  // a route that does not parse: "FILE:LINE: why"
  int lastLevel() const { return levels.empty() ? 0 : levels.back().level; }
  int stepCount() const;
};

// The driver's words and the game's, as the program's headless mode reads scripts.
const platform::replay::Vocabulary& gameWords();

// The game's artwork (assets/), loaded once: a library never changes after loading.
const platform::Library& gameArtwork();

// Reads the routes of the source tree in order and stops at the first missing one.
GameCourse loadGameCourse();

// The folder of the routes, and the route file of one room in it.
std::string routesFolder();
std::string routeFile(int level);

// From a fresh start to the game page of room 1: the new game and its instruction page.
std::vector<platform::replay::Command> newGameSteps();

}  // namespace reliability
