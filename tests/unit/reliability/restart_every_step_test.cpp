// The whole game as far as its rooms are written, played twice side by side from a fresh game:
// once straight through, once saved (home button or background in turn), ended with `restart`
// and continued after every step of the routes; or, in a third round, left with the home button
// and continued in the same app, which keeps what the app holds besides the record (a selection,
// a nested view's way back). At rest after every step and every continue, the player must not be
// stuck: no view without its way out, no selection that the panel does not show. After each restart the continued game
// must have every saved field (flags, pieces, inventory order, open zoom shot, level table), the score and the
// countdown that uninterrupted play has at that step, and it must go on to the end of the course.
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
#include <tuple>

#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"
#include "tests/unit/reliability/dead_ends.h"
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

std::string where(const platform::replay::Command& step) {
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
  platform::replay::ClipLookup w = platform::replay::findClip(g.stage(), "MainGameMc/InWind");
  if (!w.clip || w.clip->currentLabel() == "empty") return 0;
  return g.game().inventory->INV_ID;
}

struct Step {
  int level = 0;  // 0: the new game before room 1
  platform::replay::Command command;
};

std::vector<Step> courseSteps(const GameCourse& course) {
  std::vector<Step> steps;
  for (const platform::replay::Command& c : newGameSteps()) steps.push_back({0, c});
  for (const LevelCourse& l : course.levels)
    for (const platform::replay::Command& c : l.steps) steps.push_back({l.level, c});
  return steps;
}

// When the restarted game is left: once the step has played out, or one frame after it, while
// its animation still runs (home button when input is free, else the background); or at rest by
// the home button, continued in the same app without a restart.
enum class Leave { AtRest, Midway, HomeAndContinue };

// Taken objects and done processes of `before` that `after` no longer has.
std::vector<std::string> lostFlags(const GameState& before, const GameState& after) {
  std::vector<std::string> out;
  for (const auto& [key, value] : before.fields) {
    if (value != "1" || (key.rfind("ObjectTakeArr[", 0) != 0 && key.rfind("HitProcessArr[", 0) != 0)) continue;
    auto it = after.fields.find(key);
    if (it == after.fields.end() || it->second != "1") out.push_back(key + ": 1 in uninterrupted play, lost here");
  }
  return out;
}

const char* leaveName(Leave l) {
  switch (l) {
    case Leave::AtRest:
      return "AtRest";
    case Leave::Midway:
      return "Midway";
    case Leave::HomeAndContinue:
      return "HomeAndContinue";
  }
  return "";
}

void PrintTo(Leave l, std::ostream* os) { *os << leaveName(l); }

class RestartEveryStep : public testing::TestWithParam<std::tuple<int, Leave>> {};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_P(RestartEveryStep, ContinuesWhereUninterruptedPlayIs) {
  const int room = std::get<0>(GetParam());
  const bool midway = std::get<1>(GetParam()) == Leave::Midway;
  const bool sameApp = std::get<1>(GetParam()) == Leave::HomeAndContinue;
  GameCourse course = loadGameCourse();
  ASSERT_TRUE(course.errors.empty()) << course.errors.front();
  if (course.lastLevel() < room)
    GTEST_SKIP() << "the course reaches room " << course.lastLevel() << " only: no route for room "
                 << course.lastLevel() + 1 << " yet in " << routesFolder();
  const int every = restartEvery();
  const double frameMs = 1000.0 / gameArtwork().frameRate;
  const std::vector<Step> steps = courseSteps(course);

  PlayedGame plain(gameArtwork()), restarted(gameArtwork());
  // What uninterrupted play showed after each step of this room so far, for the allowance above.
  std::vector<GameState> seen;
  int secondsAhead = 0;  // ticking seconds the restarted game has spent on catching up
  int restarts = 0, caughtUp = 0, reopened = 0, replayed = 0, ownSteps = 0;
  // A restart that left the screen showing something else than uninterrupted play, with the same
  // progress: noted, and the screens must agree again later (at the latest at the room's end).
  std::string viewDebt;
  std::vector<std::string> notes;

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

    // Midway: both games one frame on; the restarted one is left there, its animation running.
    std::optional<GameState> moment;
    bool leaveHere = plain.screen() == "a6" && ownSteps % every == 0;
    if (midway && leaveHere) {
      ASSERT_EQ(plain.run("wait " + platform::replay::plainNumber(frameMs)), std::nullopt) << where(step.command);
      ASSERT_EQ(restarted.run("wait " + platform::replay::plainNumber(frameMs)), std::nullopt) << where(step.command);
      moment = captureState(plain.game(), plain.stage());
      if (plain.screen() != "a6") leaveHere = false;  // the frame ended the game or the room's screen
      const GameState here = captureState(restarted.game(), restarted.stage());
      secondsAhead = (here.score - moment->score) / 7;  // a step may take its own time (a ball game)
      std::vector<std::string> d =
          joined(progressDifferences(*moment, here), clockDifferences(*moment, here, secondsAhead));
      ASSERT_TRUE(d.empty()) << "one frame after " << where(step.command)
                             << ", the restarted game differs from uninterrupted play:" << describe(d);
    } else {
      ASSERT_EQ(comeToRest(restarted), std::nullopt) << "after " << where(step.command);
    }
    ASSERT_EQ(comeToRest(plain), std::nullopt) << "after " << where(step.command);
    const GameState want = captureState(plain.game(), plain.stage());
    if (!moment) {
      const GameState before = captureState(restarted.game(), restarted.stage());
      if (want.screen == "a6") secondsAhead = (before.score - want.score) / 7;  // a step may take its own time
      // The score page has reset the score and the countdown: nothing to compare them with.
      std::vector<std::string> d = progressDifferences(want, before);
      if (want.screen == "a6") d = joined(d, clockDifferences(want, before, secondsAhead));
      ASSERT_TRUE(d.empty()) << "after " << where(step.command) << ", " << restarts
                             << " restarts so far, the restarted game differs from uninterrupted play:" << describe(d)
                             << (viewDebt.empty() ? "" : "\n(" + viewDebt + ")");
      if (want.screen == "a6") {
        if (auto stuck = deadEnd(restarted.game())) {
          FAIL() << "after " << where(step.command) << ", " << restarts << " restarts so far: " << *stuck
                 << (viewDebt.empty() ? "" : "\n(" + viewDebt + ")");
        }
      }
      std::vector<std::string> v = viewDifferences(want, before);
      ASSERT_TRUE(v.empty() || !viewDebt.empty())
          << "after " << where(step.command) << ", " << restarts
          << " restarts so far, the restarted game shows something else than uninterrupted play:" << describe(v);
      if (v.empty()) viewDebt.clear();
    }
    seen.push_back(want);
    // Saving needs the game page; the score page has emptied the record.
    if (!leaveHere || want.screen != "a6") {
      if (moment) {
        ASSERT_EQ(comeToRest(restarted), std::nullopt) << "after " << where(step.command);
      }
      continue;
    }

    // Home button and background in turn (the background only, while input is locked).
    const bool byHome = sameApp || (restarts % 2 == 0 && !restarted.locked());
    const std::string how = byHome ? "the home button" : "going to the background";
    const std::string context = "saved by " + how + (moment ? " one frame after " : " after ") + where(step.command) +
                                (sameApp ? ", continued in the same app" : "");
    // Continued in the same app, an item is left selected first (the newest, on the panel's first
    // page, when it has no examine view): what the app still holds must not hide it.
    if (sameApp) {
      game::Game& g = restarted.game();
      const std::vector<int>& items = g.globe->array;
      platform::ClipPtr content = g.shell->GAME_LEVEL_MC ? g.shell->GAME_LEVEL_MC->find("pannals/content") : nullptr;
      if (!items.empty() && content && content->y() == 0 && !g.inventory->PAN_PRESSED &&
          g.inventory->examineFrameOf(g.shell->LEVEL_NUM, items[0]) == 0) {
        ASSERT_EQ(restarted.run("tap-item " + std::to_string(items[0])), std::nullopt) << context;
      }
    }
    ASSERT_EQ(restarted.run(byHome ? "tap HOMEBTN" : "background"), std::nullopt) << context;
    ASSERT_FALSE(restarted.storage().isEmpty()) << "nothing was saved: " << context;
    std::optional<std::string> resumed = sameApp ? restarted.continueSaved() : restarted.restartAndContinue();
    ++restarts;
    if (lastOfCourse && isArtworkFault(resumed)) break;  // the next room has no game code yet
    ASSERT_EQ(resumed, std::nullopt) << context;

    // Right after continuing, before any time passes: the saved progress and the clock. Left
    // midway, the level start may finish at once what the animation was about to finish.
    const GameState& saved = moment ? *moment : want;
    GameState now = captureState(restarted.game(), restarted.stage());
    {
      std::vector<std::string> d = joined(moment ? lostFlags(saved, now) : progressDifferences(saved, now),
                                          clockDifferences(saved, now, secondsAhead));
      ASSERT_TRUE(d.empty()) << context << ", the continued game differs from uninterrupted play:" << describe(d);
    }
    // Uninterrupted play ticked on while it came to rest; the continued game ticks on its own.
    secondsAhead -= (want.score - saved.score) / 7;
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
    if (auto stuck = deadEnd(restarted.game())) {
      FAIL() << context << ", the continued game: " << *stuck;
    }
    if (agrees()) {
      viewDebt.clear();
      continue;
    }
    // Left midway, puzzle input under way may be lost with its step; played again below.
    ASSERT_TRUE(moment || progressDifferences(want, now).empty())
        << context << ", once at rest the continued game has other progress than uninterrupted play:"
        << describe(progressDifferences(want, now));
    ASSERT_TRUE(clockDifferences(want, now, secondsAhead).empty())
        << context << describe(clockDifferences(want, now, secondsAhead));

    // The examine window open in uninterrupted play is opened again, as a player would.
    if (int item = examinedItem(plain); item != 0 && examinedItem(restarted) == 0) {
      ++reopened;
      ASSERT_EQ(restarted.run("tap-item " + std::to_string(item)), std::nullopt)
          << context << ": examining item " << item;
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
      std::vector<std::string> d = joined(joined(progressDifferences(want, now), viewDifferences(want, now)),
                                          clockDifferences(want, now, secondsAhead));
      ASSERT_TRUE(d.empty()) << context << ", after playing " << back
                             << " steps again, the game is not where uninterrupted play is:" << describe(d);
      continue;
    }
    if (!progressDifferences(want, now).empty()) {
      // Less progress and a picture of no earlier moment: puzzle input under way was lost, and
      // with it whatever the solve had already used up. The player plays on from the last
      // moment whose progress the game still has, doing what can be done (a step that needs a
      // lost item cannot be); the game must then be where uninterrupted play is.
      size_t base = seen.size() - 1;
      while (base > 0 && !lostFlags(seen[base], now).empty()) --base;
      // Back to where that progress was first reached: the puzzle's view may have to be opened.
      while (base > 0 && lostFlags(seen[base - 1], now).empty() &&
             progressDifferences(seen[base - 1], seen[base]).empty())
        --base;
      ++replayed;
      std::vector<std::string> skipped;
      const double timeout = restarted.timeoutMs();
      ASSERT_EQ(restarted.run("timeout 3000"), std::nullopt);
      for (size_t k = s + 1 - (seen.size() - 1 - base); k <= s; ++k)
        if (auto why = restarted.run(steps[k].command)) skipped.push_back(*why);
      ASSERT_EQ(restarted.run("timeout " + platform::replay::plainNumber(timeout)), std::nullopt);
      ASSERT_EQ(rest(), std::nullopt) << context;
      // A close-up that was to close itself after a delay opens again: the player closes it.
      if (now.fields["TopCount"] != "0" && want.fields.at("TopCount") == "0") {
        ASSERT_EQ(restarted.run("try-tap MainGameMc/DownBtn"), std::nullopt) << context;
        ASSERT_EQ(rest(), std::nullopt) << context;
      }
      std::vector<std::string> d = joined(joined(progressDifferences(want, now), viewDifferences(want, now)),
                                          clockDifferences(want, now, secondsAhead));
      std::string lines;
      for (const std::string& k : skipped) lines += "\n  could not: " + k;
      ASSERT_TRUE(d.empty()) << context << ", the continued game has lost progress: playing the route on from step "
                             << base << " of the room it is not where uninterrupted play is:" << describe(d) << lines;
      continue;
    }
    // Same progress, another picture: noted; the route goes on and the pictures must meet again.
    viewDebt = context + ", the continued game shows what uninterrupted play never showed with this progress:" +
               describe(viewDifferences(want, now), 6);
    notes.push_back(viewDebt);
  }
  ASSERT_GT(ownSteps, 0) << "room " << room << " has no steps in the course";
  if (!viewDebt.empty()) {
    // Both at rest at the end of the room: the pictures must have met again.
    ASSERT_EQ(comeToRest(plain), std::nullopt);
    ASSERT_EQ(comeToRest(restarted), std::nullopt);
    std::vector<std::string> v =
        viewDifferences(captureState(plain.game(), plain.stage()), captureState(restarted.game(), restarted.stage()));
    ASSERT_TRUE(v.empty()) << "at the end of room " << room << " the screens still differ:" << describe(v)
                           << "\n(since " << viewDebt << ")";
  }
  std::cout << "room " << room
            << (midway    ? ", left one frame after each step"
                : sameApp ? ", left by Home after each step at rest and continued in the same app"
                          : ", left after each step at rest")
            << ": " << ownSteps << " steps, " << restarts << (sameApp ? " continues, " : " restarts, ") << caughtUp
            << " played on from an earlier moment (puzzle input is not saved), " << reopened
            << " with the examine window opened again, " << replayed << " with lost puzzle input done again, "
            << notes.size() << " with another picture for a while\n";
  for (const std::string& n : notes) std::cout << "  " << n << "\n";
}

INSTANTIATE_TEST_SUITE_P(Rooms, RestartEveryStep,
                         testing::Combine(testing::Range(1, 13),
                                          testing::Values(Leave::AtRest, Leave::Midway, Leave::HomeAndContinue)),
                         [](const testing::TestParamInfo<std::tuple<int, Leave>>& c) {
                           return "Room" + std::to_string(std::get<0>(c.param)) + leaveName(std::get<1>(c.param));
                         });

}  // namespace
}  // namespace reliability
