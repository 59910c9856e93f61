// Random play in every room: from a fresh game the routes lead to the room, then a seeded random
// player taps, presses and drags on what the stage shows (with the home button, the background,
// restarts and the network going away now and then) for a stretch of game time, checking after
// every event that nothing failed, that input is never locked longer than the longest animation
// with its delay and that the record loads. At the end its game is saved, a new app continues
// from the record, and the route of the room it is in must still finish that room.
//
// One test per room; each plays the seeds of the regression table for its room and a few of its
// own. For more:
//   TR_RANDOM_SEEDS=200      seeds per room (default 3)
//   TR_RANDOM_SEED=12345     this one seed only
//   TR_RANDOM_MS=600000      game time per seed, in ms (default 300000: five minutes)
//   TR_RANDOM_LOG=1          print every event of a failing seed
//   TR_RANDOM_RECORD=DIR     keep the random game's record in DIR, for `twelve-rooms --storage DIR`
// A seed that fails goes into kRegressions below with a line on what it found.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "tests/unit/reliability/game_course.h"
#include "tests/unit/reliability/played_game.h"
#include "tests/unit/reliability/random_player.h"

namespace reliability {
namespace {

struct Regression {
  int room;
  uint64_t seed;
  const char* found;  // what the seed found, and where it was fixed
};

const std::vector<Regression> kRegressions = {};

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atol(v) : fallback;
}

// Plays one seed in `room`; returns what went wrong, with the events that led there.
struct Stats {
  int events = 0;
  int taken = 0;  // objects the random players picked up
};

int taken(PlayedGame& g) {
  int n = 0;
  for (int v : g.game().globe->ObjectTakeArr) n += v == 1;
  return n;
}

std::optional<std::string> playSeed(const GameCourse& course, int room, uint64_t seed, double gameMs, Stats& stats) {
  PlayedGame g(gameArtwork());
  for (const platform::replay::Command& c : newGameSteps())
    if (auto why = g.run(c)) return "starting a new game: " + *why;
  for (const LevelCourse& l : course.levels) {
    if (l.level >= room) break;
    for (const platform::replay::Command& c : l.steps)
      if (auto why = g.run(c)) return "the route to room " + std::to_string(room) + " fails: " + *why;
  }
  if (g.game().shell->LEVEL_NUM != room) return "the routes did not lead to room " + std::to_string(room);
  // Saved once at the room's start, so that a restart without saving comes back to this room.
  if (auto why = g.run("tap HOMEBTN")) return "saving at the start of room " + std::to_string(room) + ": " + *why;
  if (auto why = g.continueSaved()) return "continuing at the start of room " + std::to_string(room) + ": " + *why;

  RandomPlayer player(g, seed);
  const bool fullLog = envNumber("TR_RANDOM_LOG", 0) != 0;
  auto events = [&] { return fullLog ? player.logTail(player.log().size()) : player.logTail(12); };
  const int takenBefore = taken(g);
  if (auto why = player.play(gameMs)) return *why + "\nafter these events:" + events();
  stats.events += int(player.log().size());
  stats.taken += taken(g) - takenBefore;
  if (fullLog) std::cout << "seed " << seed << ":" << events() << "\n";

  // The record of the random game, continued by another app, finished by its room's route.
  if (g.screen() == "a6") g.run("try-tap HOMEBTN");
  if (g.storage().isEmpty() || !g.storage().rawText()) return std::nullopt;  // nothing saved (the game was over)
  if (const char* dir = std::getenv("TR_RANDOM_RECORD"); dir && *dir) {
    std::filesystem::create_directories(dir);
    std::ofstream(std::filesystem::path(dir) / std::string(game::Globe1::RECORD_NAME)) << *g.storage().rawText();
  }
  PlayedGame next(gameArtwork());
  next.storage().setRawText(*g.storage().rawText());
  if (auto why = next.continueSaved())
    return "continuing from the random game's record: " + *why + "\nafter these events:" + events();
  const int level = next.game().shell->LEVEL_NUM;
  if (auto why = finishByRoute(next, level))
    return "from the random game's record (room " + std::to_string(level) + "): " + *why +
           "\nafter these events:" + events();
  return std::nullopt;
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, NothingBreaksAndTheRoomCanStillBeFinished) {
  const int room = GetParam();
  GameCourse course = loadGameCourse();
  ASSERT_TRUE(course.errors.empty()) << course.errors.front();
  if (course.lastLevel() < room)
    GTEST_SKIP() << "the course reaches room " << course.lastLevel() << " only: no route for room "
                 << course.lastLevel() + 1 << " yet";
  const double gameMs = double(envNumber("TR_RANDOM_MS", 300000));

  std::vector<uint64_t> seeds;
  if (long only = envNumber("TR_RANDOM_SEED", 0); only != 0) {
    seeds.push_back(uint64_t(only));
  } else {
    for (const Regression& r : kRegressions)
      if (r.room == room) seeds.push_back(r.seed);
    const long count = envNumber("TR_RANDOM_SEEDS", 3);
    for (long i = 1; i <= count; ++i) seeds.push_back(uint64_t(room) * 100000 + uint64_t(i));
  }
  int failed = 0;
  Stats stats;
  for (uint64_t seed : seeds) {
    std::optional<std::string> why = playSeed(course, room, seed, gameMs, stats);
    if (why) ++failed;
    EXPECT_FALSE(why) << "room " << room << ", seed " << seed << ": " << why.value_or("")
                      << "\n(again: TR_RANDOM_SEED=" << seed << " unit_tests --gtest_filter='*RandomPlay*Room" << room
                      << "')";
  }
  std::cout << "room " << room << ": " << seeds.size() << " seeds of " << gameMs / 1000 << " s game time, "
            << stats.events << " events, " << stats.taken << " objects picked up, " << failed << " failed\n";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RandomPlay, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& c) { return "Room" + std::to_string(c.param); });

}  // namespace
}  // namespace reliability
