// The whole game as far as its rooms are written, played twice side by side from a fresh game:
// once straight through, once saved (home button or background in turn), ended with `restart`
// and continued after every step of the routes. After each restart the continued game must have
// every saved field (flags, pieces, inventory order, open zoom shot, level table), the score and
// the countdown that uninterrupted play has at that step, and it must go on to the end of the
// course.
//
// What the screen shows must match too, with the allowances the game's rules make: input given
// to a puzzle that has not been solved yet (a tile lit in a tap-order lock, a dial turned) is not
// progress and is not saved, nor are a nested view and the examine window; so after a restart
// the close-up may show an earlier moment of the same room. The continued game must then show
// exactly what uninterrupted play showed at that earlier step (the examine window is opened
// again, as a player would); the test plays the route on from there, and it must arrive where
// uninterrupted play is, with every flag, the score and the countdown.
//
// One test per room (they run in parallel under CTest): each plays the rooms before its own
// straight through and restarts after every step of its own. A room whose route, or the route
// of a room before it, is not written yet is skipped, saying so.
//
// TR_RESTART_EVERY=K restarts after every K-th step only (default 1); TR_DEBUG_RESTART=1 prints
// how each earlier moment differs when none matches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "platform/script/clip_paths.h"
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

std::string where(const platform::Command& step) {
  return step.file + ":" + std::to_string(step.line) + " (" + step.text + ")";
}

bool isArtworkFault(const std::optional<std::string>& why) {
  return why && why->find("artwork fault") != std::string::npos;
}

constexpr double kRestMs = 20000;  // longer than any animation with its delays

// Both games wait for the countdown's next second, so that both tickers stand at the same point
// of their second when a step begins: continuing starts the tickers afresh, at that point.
std::optional<std::string> toNextSecond(PlayedGame& g) {
  const double start = g.game().globe->timeCnt;
  const int score = g.game().globe->score;
  return g.waitFor("the countdown's next second", 1100, [&]() -> std::optional<std::string> {
    if (g.game().globe->timeCnt != start || g.game().globe->score != score) return std::nullopt;
    return "the countdown stands";
  });
}

// Input free and nothing moving, then the countdown's next second.
std::optional<std::string> comeToRest(PlayedGame& g) {
  if (auto why = g.settle(kRestMs)) return why;
  if (g.screen() == "a6") return toNextSecond(g);
  return std::nullopt;
}

// The examine window is not saved: a restart closes it. The item examined in uninterrupted play.
int examinedItem(PlayedGame& g) {
  platform::ClipLookup w = platform::findClip(g.stage(), "MainGameMc/InWind");
  if (!w.clip || w.clip->currentLabel() == "empty") return 0;
  return g.game().inventory->INV_ID;
}

struct Step {
  int level = 0;  // 0: the new game before room 1
  platform::Command command;
};

std::vector<Step> courseSteps(const GameCourse& course) {
  std::vector<Step> steps;
  for (const platform::Command& c : newGameSteps()) steps.push_back({0, c});
  for (const LevelCourse& l : course.levels)
    for (const platform::Command& c : l.steps) steps.push_back({l.level, c});
  return steps;
}

class RestartEveryStep : public testing::TestWithParam<int> {};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(RestartEveryStep, ContinuesWhereUninterruptedPlayIs) {
  const int room = GetParam();
  GameCourse course = loadGameCourse();
  ASSERT_TRUE(course.errors.empty()) << course.errors.front();
  if (course.lastLevel() < room)
    GTEST_SKIP() << "the course reaches room " << course.lastLevel() << " only: no route for room "
                 << course.lastLevel() + 1 << " yet in " << routesFolder();
  const int every = restartEvery();
  const std::vector<Step> steps = courseSteps(course);

  PlayedGame plain(gameArtwork()), restarted(gameArtwork());
  // What uninterrupted play showed after each step of this room so far, for the allowance above.
  std::vector<GameState> seen;
  int secondsAhead = 0;  // ticking seconds the restarted game has spent on catching up
  int restarts = 0, caughtUp = 0, reopened = 0, ownSteps = 0;
  // A restart that left the screen showing something else than uninterrupted play, with the same
  // progress: noted, and the screens must agree again later (at the latest at the room's end).
  std::string viewDebt;
  std::vector<std::string> notes;
  GameState last;

  for (size_t s = 0; s < steps.size(); ++s) {
    const Step& step = steps[s];
    if (step.level > room) break;
    const bool lastOfCourse = s + 1 == steps.size();
    std::optional<std::string> a = plain.run(step.command), b = restarted.run(step.command);
    // The last written room opens the next one, which may have no game code yet.
    if (lastOfCourse && isArtworkFault(a) && isArtworkFault(b)) break;
    ASSERT_EQ(a, std::nullopt) << "the route itself fails in uninterrupted play";
    ASSERT_EQ(b, std::nullopt) << "after " << restarts << " restarts, the last after step " << s
                               << ", the route cannot go on" << (viewDebt.empty() ? "" : "; " + viewDebt);
    if (step.level < room && !(room == 1 && step.level == 0)) continue;
    ++ownSteps;

    ASSERT_EQ(comeToRest(plain), std::nullopt) << "after " << where(step.command);
    ASSERT_EQ(comeToRest(restarted), std::nullopt) << "after " << where(step.command);
    const GameState want = captureState(plain.game(), plain.stage());
    const GameState before = captureState(restarted.game(), restarted.stage());
    {
      // The score page has reset the score and the countdown: nothing to compare them with.
      std::vector<std::string> d = progressDifferences(want, before);
      if (want.screen == "a6") d = joined(d, clockDifferences(want, before, secondsAhead));
      ASSERT_TRUE(d.empty()) << "after " << where(step.command) << ", " << restarts
                             << " restarts so far, the restarted game differs from uninterrupted play:" << describe(d)
                             << (viewDebt.empty() ? "" : "\n(" + viewDebt + ")");
      std::vector<std::string> v = viewDifferences(want, before);
      ASSERT_TRUE(v.empty() || !viewDebt.empty())
          << "after " << where(step.command) << ", " << restarts
          << " restarts so far, the restarted game shows something else than uninterrupted play:" << describe(v);
      if (v.empty()) viewDebt.clear();
    }
    seen.push_back(want);
    last = want;
    // Saving needs the game page; the score page has emptied the record.
    if (want.screen != "a6" || ownSteps % every != 0) continue;

    // Home button and background in turn.
    const bool byHome = restarts % 2 == 0;
    const std::string how = byHome ? "the home button" : "going to the background";
    ASSERT_EQ(restarted.run(byHome ? "tap HOMEBTN" : "background"), std::nullopt) << how << " after " << where(step.command);
    ASSERT_FALSE(restarted.storage().isEmpty()) << "nothing was saved by " << how << " after " << where(step.command);
    std::optional<std::string> resumed = restarted.restartAndContinue();
    ++restarts;
    if (lastOfCourse && isArtworkFault(resumed)) break;  // the next room has no game code yet
    const std::string context = "saved by " + how + " after " + where(step.command);
    ASSERT_EQ(resumed, std::nullopt) << context;

    // Right after continuing, before any time passes: the saved progress and the clock.
    GameState now = captureState(restarted.game(), restarted.stage());
    {
      std::vector<std::string> d = joined(progressDifferences(want, now), clockDifferences(want, now, secondsAhead));
      ASSERT_TRUE(d.empty()) << context << ", the continued game differs from uninterrupted play:" << describe(d);
    }
    // Lets the continued game come to rest, counting the seconds that ticked meanwhile.
    auto rest = [&]() {
      const int score = now.score;
      std::optional<std::string> why = comeToRest(restarted);
      now = captureState(restarted.game(), restarted.stage());
      secondsAhead += (now.score - score) / 7;
      return why;
    };
    auto agrees = [&]() {
      return progressDifferences(want, now).empty() && viewDifferences(want, now).empty() &&
             clockDifferences(want, now, secondsAhead).empty();
    };
    ASSERT_EQ(rest(), std::nullopt) << context;
    if (agrees()) continue;
    ASSERT_TRUE(progressDifferences(want, now).empty())
        << context << ", the level start changed the progress:" << describe(progressDifferences(want, now));
    ASSERT_TRUE(clockDifferences(want, now, secondsAhead).empty())
        << context << describe(clockDifferences(want, now, secondsAhead));

    // The examine window open in uninterrupted play is opened again, as a player would.
    if (int item = examinedItem(plain); item != 0 && examinedItem(restarted) == 0) {
      ++reopened;
      ASSERT_EQ(restarted.run("tap-item " + std::to_string(item)), std::nullopt) << context << ": examining item " << item;
      ASSERT_EQ(rest(), std::nullopt) << context;
      if (agrees()) continue;
    }
    // The allowance: an earlier moment with the same progress, then the route on from there.
    // The nearest such moment; failing that, the nearest moment with this picture at all (a
    // nested view is not saved: its flag is set, and the view it opened shows again on a tap).
    // Either way the steps played again must lead to where uninterrupted play is.
    size_t from = seen.size();
    for (size_t j = seen.size(); j-- > 0;) {
      if (!progressDifferences(seen[j], now).empty()) break;  // earlier steps had less progress
      if (std::getenv("TR_DEBUG_RESTART"))
        std::cout << "  earlier step " << j << " shows:" << describe(viewDifferences(seen[j], now)) << "\n";
      if (viewDifferences(seen[j], now).empty()) {
        from = j;
        break;
      }
    }
    for (size_t j = seen.size(); from == seen.size() && j-- > 0;)
      if (viewDifferences(seen[j], now).empty()) from = j;
    if (from < seen.size()) {
      ++caughtUp;
      const size_t back = seen.size() - 1 - from;  // steps to play again
      for (size_t k = s + 1 - back; k <= s; ++k)
        ASSERT_EQ(restarted.run(steps[k].command), std::nullopt) << context << ": playing on from the earlier moment";
      ASSERT_EQ(rest(), std::nullopt) << context;
      std::vector<std::string> d =
          joined(joined(progressDifferences(want, now), viewDifferences(want, now)), clockDifferences(want, now, secondsAhead));
      ASSERT_TRUE(d.empty()) << context << ", after playing " << back
                             << " steps again, the game is not where uninterrupted play is:" << describe(d);
      continue;
    }
    // Same progress, another picture: noted; the route goes on and the pictures must meet again.
    viewDebt = context + ", the continued game shows what uninterrupted play never showed with this progress:" +
               describe(viewDifferences(want, now), 6);
    notes.push_back(viewDebt);
  }
  ASSERT_GT(ownSteps, 0) << "room " << room << " has no steps in the course";
  ASSERT_TRUE(viewDebt.empty()) << "at the end of room " << room << " the screens still differ: " << viewDebt;
  std::cout << "room " << room << ": " << ownSteps << " steps, " << restarts << " restarts, " << caughtUp
            << " played on from an earlier moment (puzzle input is not saved), " << reopened
            << " with the examine window opened again, " << notes.size() << " with another picture for a while\n";
  for (const std::string& n : notes) std::cout << "  " << n << "\n";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RestartEveryStep, testing::Range(1, 13),
                         [](const testing::TestParamInfo<int>& info) { return "Room" + std::to_string(info.param); });

}  // namespace
}  // namespace reliability
