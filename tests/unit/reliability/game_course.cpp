/*
 * Supplies the tests that play the whole game with the script words, the artwork and the parsed
 * routes. Words and artwork are built on first use and shared by reference; the routes are read
 * again at each call, using those words. Failures do not throw here: they end up in the course's
 * errors, on stderr or as an empty result.
 */
#include "tests/unit/reliability/game_course.h"

#include <cstdio>
#include <filesystem>

#include "app/game_queries.h"
#include "platform/assets/artwork_loader.h"
#include "platform/replay/parser.h"

namespace reliability {

int GameCourse::stepCount() const {
  int n = 0;
  for (const LevelCourse& l : levels) n += int(l.steps.size());
  return n;
}

const platform::replay::Vocabulary& gameWords() {
  static const platform::replay::Vocabulary words = [] {
    platform::replay::Vocabulary v = platform::replay::driverVocabulary();
    v.add(app::gameVocabulary());
    return v;
  }();
  return words;
}

const platform::Library& gameArtwork() {
  static const platform::Library library = [] {
    platform::LoadResult r = platform::loadArtworkDir(std::string(TR_SOURCE_DIR) + "/assets");
    if (!r.ok()) {
      for (const std::string& e : r.errors) std::fprintf(stderr, "%s\n", e.c_str());
      // The empty library is kept as well, so a failed load is not tried again in this run.
      return platform::Library{};
    }
    return *r.library;
  }();
  return library;
}

std::string routesFolder() { return std::string(TR_SOURCE_DIR) + "/tests/replays/routes"; }

std::string routeFile(int level) {
  char name[32];
  // Level 7 gives "/level07.route"; the slash joins it to the folder.
  std::snprintf(name, sizeof name, "/level%02d.route", level);
  return routesFolder() + name;
}

GameCourse loadGameCourse() {
  GameCourse course;
  for (int level = 1; level <= 12; ++level) {
    std::string file = routeFile(level);
    std::error_code ec;
    // Stopping, not skipping, keeps the levels without a gap: with routes 1, 2 and 4, only 1 and 2
    // load.
    if (!std::filesystem::exists(file, ec)) break;
    platform::replay::ParseResult parsed = platform::replay::parseReplayFile(file, gameWords());
    if (!parsed.ok()) {
      course.errors.insert(course.errors.end(), parsed.errors.begin(), parsed.errors.end());
      break;
    }
    course.levels.push_back({level, file, parsed.script->commands});
  }
  return course;
}

std::vector<platform::replay::Command> newGameSteps() {
  platform::replay::ParseResult parsed =
      platform::replay::parseReplay("timeout 10000\ntap play_btn\ntap next_btns\n", "new game", gameWords());
  return parsed.ok() ? parsed.script->commands : std::vector<platform::replay::Command>{};
}

}  // namespace reliability
