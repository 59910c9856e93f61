// The whole game as far as its rooms are written, played twice side by side: once straight
// through, once saved (home button or background), ended with `restart` and continued after the
// steps of the routes. At each such moment both games must agree on every saved field (flags,
// pieces, inventory order, open zoom shot, level table), on the score and countdown, and on what
// the screen offers; and the restarted game must go on to the end of the last written room.
//
// TR_RESTART_EVERY=K restarts after every K-th step (default 1: after every step).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "packages/Globe/Globe1.h"
#include "tests/unit/reliability/game_course.h"
#include "tests/unit/reliability/game_state.h"
#include "tests/unit/reliability/played_game.h"

namespace reliability {
namespace {

int restartEvery() {
  const char* env = std::getenv("TR_RESTART_EVERY");
  int k = env ? std::atoi(env) : 0;
  return k >= 1 ? k : 1;
}

std::string where(const platform::Command& step) { return step.file + ":" + std::to_string(step.line) + " (" + step.text + ")"; }

bool isArtworkFault(const std::string& why) { return why.find("artwork fault") != std::string::npos; }

// Both games wait for the countdown's next second, so that both tickers stand at the same point
// of their second when the interrupted game is saved: continuing starts them afresh.
std::optional<std::string> toNextSecond(PlayedGame& g) {
  const double start = g.game().globe->timeCnt;
  return g.waitFor("the countdown's next second", 1100, [&]() -> std::optional<std::string> {
    if (g.game().globe->timeCnt != start) return std::nullopt;
    return "the countdown stands";
  });
}

constexpr double kRestMs = 20000;  // longer than any animation with its delays

TEST(RestartEveryStep, TheWholeGameLandsWhereUninterruptedPlayIs) {
  GameCourse course = loadGameCourse();
  ASSERT_TRUE(course.errors.empty()) << course.errors.front();
  ASSERT_FALSE(course.levels.empty()) << "no route in " << routesFolder();
  const int every = restartEvery();
  const auto started = std::chrono::steady_clock::now();

  PlayedGame plain(gameArtwork()), restarted(gameArtwork());
  for (const platform::Command& c : newGameSteps()) {
    ASSERT_EQ(plain.run(c), std::nullopt);
    ASSERT_EQ(restarted.run(c), std::nullopt);
  }

  int stepNo = 0, restarts = 0;
  for (const LevelCourse& level : course.levels) {
    for (size_t i = 0; i < level.steps.size(); ++i) {
      const platform::Command& step = level.steps[i];
      const bool lastOfGame = &level == &course.levels.back() && i + 1 == level.steps.size();
      ++stepNo;

      std::optional<std::string> a = plain.run(step), b = restarted.run(step);
      // The last written room opens the next one, which may not be written yet: its artwork
      // faults end the course there.
      if (lastOfGame && a && isArtworkFault(*a) && b && isArtworkFault(*b)) return;
      ASSERT_EQ(a, std::nullopt) << "the route itself fails in uninterrupted play";
      ASSERT_EQ(b, std::nullopt) << "after " << restarts << " restarts, the last after step " << stepNo - 1
                                 << ", the route cannot go on";
      const bool levelEnds = i + 1 == level.steps.size();
      if (stepNo % every != 0 && !levelEnds) continue;

      for (PlayedGame* g : {&plain, &restarted}) {
        ASSERT_EQ(g->settle(kRestMs), std::nullopt) << "after " << where(step);
        ASSERT_EQ(toNextSecond(*g), std::nullopt) << "after " << where(step);
      }
      GameState want = captureState(plain.game(), plain.stage());
      GameState before = captureState(restarted.game(), restarted.stage());
      std::vector<std::string> d = differences(want, before, true);
      ASSERT_TRUE(d.empty()) << "after " << where(step) << ", step " << stepNo << ", the game restarted " << restarts
                             << " times so far differs from uninterrupted play:" << describe(d);

      // Home button and background in turn; the home button only where it can be tapped.
      bool byHome = restarts % 2 == 0 && !restarted.locked();
      if (byHome) {
        ASSERT_EQ(restarted.run("try-tap HOMEBTN"), std::nullopt);
        byHome = restarted.screen() == "a2";
      }
      if (!byHome) ASSERT_EQ(restarted.run("background"), std::nullopt);
      ASSERT_FALSE(restarted.storage().isEmpty()) << "nothing was saved after " << where(step);
      std::optional<std::string> resumed = restarted.restartAndContinue();
      ++restarts;
      if (lastOfGame && resumed && isArtworkFault(*resumed)) return;  // the next room is not written yet
      ASSERT_EQ(resumed, std::nullopt) << "saved by " << (byHome ? "the home button" : "going to the background")
                                       << " after " << where(step);
      GameState after = captureState(restarted.game(), restarted.stage());
      d = differences(before, after, true);
      ASSERT_TRUE(d.empty()) << "saved by " << (byHome ? "the home button" : "going to the background") << " after "
                             << where(step) << ", the continued game differs from the one saved:" << describe(d);
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::cout << "restart test: rooms 1 to " << course.lastLevel() << ", " << stepNo << " steps, " << restarts
            << " restarts (every " << every << " steps and at each room's end), " << seconds << " s\n";
}

}  // namespace
}  // namespace reliability
