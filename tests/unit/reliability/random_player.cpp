/*
 * Plays a game with random input and reports the first thing that goes wrong, then, in
 * finishByRoute(), checks that a room can still be completed by its scripted route. play() repeats
 * event(), which picks one action by a seeded roll and afterwards runs the full checks, the save
 * record included. The actions let time go by mostly through pass(), which adds up played and
 * locked time and runs the lighter checks after each step. Waits and app commands go through the
 * script driver, while touches go straight to the stage inside guarded(). Since choices come from
 * one generator, an added, dropped or reordered draw changes the rest of a seed's game.
 */
#include "tests/unit/reliability/random_player.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"
#include "platform/replay/tap_check.h"
#include "platform/services/memory_storage.h"
#include "tests/unit/reliability/dead_ends.h"
#include "tests/unit/reliability/game_course.h"

namespace reliability {

// The SplitMix64 generator: the state moves on by a fixed odd number and the result is a scrambled
// copy of it. Unsigned arithmetic wraps by definition, so a seed gives the same numbers on every
// platform, and seed 0 works like any other because the addition comes first.
uint64_t Rng::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

constexpr double kStepMs = 100;           // time passes in steps this long between checks
constexpr double kLongestDelayMs = 1000;  // the message panel's; the puzzles wait 300 ms

// Playing time of the symbol with the most frames: 240 frames at 24 a second give 10000 ms. The
// lower bound of 1 on the rate keeps a library without a frame rate from dividing by zero.
double longestTimelineMs(const platform::Library& library) {
  int frames = 1;
  for (const auto& [name, symbol] : library.symbols()) frames = std::max(frames, symbol.frameCount);
  return frames * 1000.0 / std::max(1.0, library.frameRate);
}

std::string at(platform::Point p) {
  return "(" + platform::replay::plainNumber(std::round(p.x)) + ", " + platform::replay::plainNumber(std::round(p.y)) +
         ")";
}

}  // namespace

// The lock limit is worked out once from the artwork. Exits requested before this player started
// count as handled, so they do not trigger a restart in the first event.
RandomPlayer::RandomPlayer(PlayedGame& game, uint64_t seed)
    : g_(game),
      rng_(seed),
      lockLimitMs_(longestTimelineMs(game.stage().library()) + kLongestDelayMs),
      exitsHandled_(game.device().appExit.requests()) {}

void RandomPlayer::note(const std::string& line) {
  // Rounds to tenths of a second: 12340 ms become 123 tenths, logged as 12.3 s.
  log_.push_back(platform::replay::plainNumber(std::round(playedMs_ / 100) / 10) + " s: " + line);
}

std::string RandomPlayer::logTail(size_t lines) const {
  std::string out;
  // The sizes are compared before subtracting because size_t cannot go below zero: 20 entries with
  // 12 asked for start at index 8, while 5 entries start at 0.
  for (size_t i = log_.size() > lines ? log_.size() - lines : 0; i < log_.size(); ++i) out += "\n  " + log_[i];
  return out;
}

// Touches sent straight to the stage do not pass through the driver, so an exception from them is
// turned into a failure text here, which lets the caller add the event log.
std::optional<std::string> RandomPlayer::guarded(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    return std::string("the program threw an exception: ") + e.what();
  }
  return std::nullopt;
}

std::optional<std::string> RandomPlayer::checks(bool withRecord) {
  if (!g_.stage().errors().empty()) return "artwork fault: " + g_.stage().errors().front();
  // After an exit request that has not been handled yet, a lock is no failure: the next event
  // restarts the app.
  if (g_.locked() && g_.device().appExit.requests() == exitsHandled_) {
    if (lockedMs_ > lockLimitMs_)
      return "input has been locked for " + platform::replay::plainNumber(lockedMs_) +
             " ms, longer than the longest animation with its delay (" + platform::replay::plainNumber(lockLimitMs_) +
             " ms), on screen '" + g_.screen() + "'";
  }
  // Asked only when the player could act, since a locked or backgrounded game may still be on its
  // way to a state with a move left.
  if (!g_.locked() && !inBackground_)
    if (auto stuck = deadEnd(g_.game())) return "the player is stuck on screen '" + g_.screen() + "': " + *stuck;
  // Loading the record is left to the end of an event; the checks made after each time step skip
  // it.
  if (withRecord && !g_.storage().isEmpty()) {
    // The record as another app would find it: a copy, so that nothing here touches the game's.
    platform::MemoryStorage copy(std::string(game::Globe1::RECORD_NAME));
    if (g_.storage().rawText()) copy.setRawText(*g_.storage().rawText());
    game::Globe1 reader(copy, [](const std::string&) {});
    game::Globe1::LoadResult r = reader.LOADFUN();
    if (!r.loaded()) return "the save record does not load: " + r.message;
  }
  return std::nullopt;
}

std::optional<std::string> RandomPlayer::pass(double ms) {
  // Cut into steps so that a failure shows up close to its cause: 250 ms run as 100, 100 and 50,
  // with checks after each. The last step is the remainder, so the total is exact.
  for (double left = ms; left > 0; left -= kStepMs) {
    const double step = std::min(kStepMs, left);
    if (auto why = g_.run("wait " + platform::replay::plainNumber(step))) return why;
    playedMs_ += step;
    // Time in the background does not count: nobody can tap then.
    lockedMs_ = g_.locked() ? lockedMs_ + (inBackground_ ? 0 : step) : 0;
    if (auto why = checks()) return why;
  }
  return std::nullopt;
}

// Lists clips below the main clip, parents before their children. With tappableOnly, a clip must
// have a tap handler and no ancestor that shuts out the pointer; without it, visibility on the
// stage is enough, so that taps also land where nothing should happen.
std::vector<platform::ClipPtr> RandomPlayer::shownClips(bool tappableOnly) {
  std::vector<platform::ClipPtr> out;
  const platform::Rect stageRect{0, 0, g_.stage().width(), g_.stage().height()};
  std::function<void(const platform::ClipPtr&, bool)> walk = [&](const platform::ClipPtr& clip, bool reachable) {
    for (const platform::ClipPtr& c : clip->children()) {
      if (c->kind() != platform::Clip::Kind::Movie || !c->visible()) continue;
      // Leaves out the clip's whole subtree too, as the walk does not go further down from here.
      if (!c->worldBounds().intersects(stageRect)) continue;
      const bool here = reachable && c->mouseEnabled;
      if (!tappableOnly || (here && c->hasTap())) out.push_back(c);
      // Being reachable is handed down: once a clip is disabled for the pointer, or disables its
      // children, nothing deeper counts as tappable.
      walk(c, here && c->mouseChildren);
    }
  };
  if (platform::ClipPtr main = platform::replay::mainClip(g_.stage()))
    walk(main, main->mouseEnabled && main->mouseChildren);
  return out;
}

// A point of the clip that the stage's hit test gives to it (or to something inside it); a clip
// covered everywhere gets a random point of its bounds, where the tap lands on what covers it.
std::optional<RandomPlayer::Target> RandomPlayer::pointOf(const platform::ClipPtr& clip) {
  platform::Rect b = clip->worldBounds().intersection({0, 0, g_.stage().width(), g_.stage().height()});
  // Nothing of the clip lies on the stage, so there is no point to give; callers let a little time
  // pass instead.
  if (b.empty()) return std::nullopt;
  platform::Point p;
  for (int i = 0; i < 12; ++i) {
    // Braces evaluate from left to right, so x is drawn before y with every compiler and a seed
    // keeps its points.
    p = {b.x + rng_.unit() * b.w, b.y + rng_.unit() * b.h};
    platform::HitResult h = g_.stage().hitTest(p);
    if (h.target && platform::replay::isWithin(h.target, clip.get())) return Target{clip, p};
  }
  return Target{clip, p};
}

std::optional<std::string> RandomPlayer::tapSomething(bool tappableOnly) {
  std::vector<platform::ClipPtr> clips = shownClips(tappableOnly);
  // Time must pass even with nothing to tap, or play() would go round without getting nearer to
  // its end.
  if (clips.empty()) return pass(500);
  std::optional<Target> t = pointOf(clips[size_t(rng_.below(int(clips.size())))]);
  if (!t) return pass(100);
  // Logged before the touch, because the tap may move or remove the clip and an exception would
  // otherwise leave no trace of its cause.
  note("tap " + platform::replay::pathOf(*t->clip) + " at " + at(t->point));
  if (auto why = guarded([&] {
        g_.stage().pointerDown(t->point);
        g_.stage().pointerUp(t->point);
      }))
    return why;
  // Waits 100 to 600 ms, so that some taps fall into an animation and others come after it.
  return pass(kStepMs * (1 + rng_.below(6)));
}

std::optional<std::string> RandomPlayer::pressSomething() {
  std::vector<platform::ClipPtr> clips = shownClips(false);
  if (clips.empty()) return pass(500);
  std::optional<Target> t = pointOf(clips[size_t(rng_.below(int(clips.size())))]);
  if (!t) return pass(100);
  const double hold = kStepMs * (1 + rng_.below(15));
  note("press " + platform::replay::pathOf(*t->clip) + " at " + at(t->point) + " for " +
       platform::replay::plainNumber(hold) + " ms");
  if (auto why = guarded([&] { g_.stage().pointerDown(t->point); })) return why;
  // The finger stays down while time runs, for 100 to 1500 ms, so code that works per frame sees a
  // held press.
  if (auto why = pass(hold)) return why;
  return guarded([&] { g_.stage().pointerUp(t->point); });
}

// A finger moves 8 pixels a frame from one shown clip to another and lifts there.
std::optional<std::string> RandomPlayer::dragSomething() {
  std::vector<platform::ClipPtr> clips = shownClips(false);
  // Two clips are required, but the draws are independent and may still pick the same one twice.
  if (clips.size() < 2) return pass(500);
  std::optional<Target> from = pointOf(clips[size_t(rng_.below(int(clips.size())))]);
  std::optional<Target> to = pointOf(clips[size_t(rng_.below(int(clips.size())))]);
  if (!from || !to) return pass(100);
  note("drag " + platform::replay::pathOf(*from->clip) + " at " + at(from->point) + " to " +
       platform::replay::pathOf(*to->clip) + " at " + at(to->point));
  if (auto why = guarded([&] { g_.stage().pointerDown(from->point); })) return why;
  const double frameMs = 1000.0 / std::max(1.0, g_.stage().frameRate());
  const double dist = std::hypot(to->point.x - from->point.x, to->point.y - from->point.y);
  // A distance of 100 pixels gives 12.5, rounded up to 13 moves of about 7.7 pixels. At least one
  // move is made, which also keeps the division below from being by zero when both points
  // coincide.
  const int steps = std::max(1, int(std::ceil(dist / 8)));
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps;
    platform::Point p{from->point.x + (to->point.x - from->point.x) * t,
                      from->point.y + (to->point.y - from->point.y) * t};
    if (auto why = guarded([&] { g_.stage().pointerMove(p); })) return why;
    // One frame passes after each move, with the same time keeping and checks as in pass().
    if (auto why = g_.run("wait " + platform::replay::plainNumber(frameMs))) return why;
    playedMs_ += frameMs;
    lockedMs_ = g_.locked() ? lockedMs_ + frameMs : 0;
    if (auto why = checks()) return why;
  }
  return guarded([&] { g_.stage().pointerUp(to->point); });
}

std::optional<std::string> RandomPlayer::lifecycle(const std::string& what) {
  note(what);
  if (what == "home") {
    if (auto why = g_.run("try-tap HOMEBTN")) return why;
  } else if (what == "background") {
    if (auto why = g_.run("background")) return why;
    // Set around the pass so that its steps add no locked time and skip the dead end check;
    // cleared before the result is examined, so that it cannot stay set.
    inBackground_ = true;
    std::optional<std::string> why = pass(kStepMs * (1 + rng_.below(30)));
    inBackground_ = false;
    if (why) return why;
    note("foreground");
    if (auto back = g_.run("foreground")) return back;
  } else if (what == "restart") {
    if (auto why = g_.run("restart")) return why;
    // The restarted app has a new stage, so a lock from before must not count towards its limit.
    lockedMs_ = 0;
  } else if (what == "network off") {
    if (auto why = g_.run("network off")) return why;
    // Counted in events, not time: anEvent() lowers it at the start of each following event and
    // switches the network on at zero, so a value of 1 lasts until the next event.
    networkOffFor_ = 1 + rng_.below(6);
  }
  if (auto why = checks()) return why;
  // Back on the play page with a saved game: mostly, the player continues.
  if (g_.screen() != "a6" && !g_.storage().isEmpty() && rng_.below(4) != 0) {
    if (auto why = pass(3000)) return why;  // a restart shows the loader first
    note("continue");
    if (auto why = g_.run("try-tap play_btn")) return why;
  }
  return pass(kStepMs);
}

// An examine view opened over a close-up (a zoom shot opened first when none is), then the down
// button: the view must stay closable. Now and then the player leaves by Home right after.
std::optional<std::string> RandomPlayer::examineOverCloseUp() {
  game::Game& game = g_.game();
  // Needs the game page with input free; otherwise the event is just a short wait.
  if (g_.screen() != "a6" || g_.locked()) return pass(kStepMs);
  const int level = game.shell->LEVEL_NUM;
  std::vector<int> examinable;
  for (int K : game.globe->array)
    if (game.inventory->examineFrameOf(level, K) != 0) examinable.push_back(K);
  if (examinable.empty()) return pass(kStepMs);
  if (game.globe->TopCount == 0) {
    std::vector<std::string> shots;
    // The pair holds the first and last zoom shot number of the level, both included. For level 3
    // and number 21 the path tried is MainGameMc/Clip3/m21; numbers without a visible, tappable
    // clip are passed over.
    const auto& range = game.shell->MIN_MAX_ARR[size_t(level)];
    for (int K = range[0]; K <= range[1]; ++K) {
      const std::string path = "MainGameMc/Clip" + std::to_string(level) + "/m" + std::to_string(K);
      platform::replay::ClipLookup z = platform::replay::findClip(g_.stage(), path);
      if (z.clip && z.clip->hasTap() && z.clip->visible()) shots.push_back(path);
    }
    if (shots.empty()) return pass(kStepMs);
    const std::string shot = shots[size_t(rng_.below(int(shots.size())))];
    note("try-tap " + shot);
    if (auto why = g_.run("try-tap " + shot)) return why;
    if (auto why = pass(kStepMs)) return why;
  }
  const int K = examinable[size_t(rng_.below(int(examinable.size())))];
  note("tap-item " + std::to_string(K) + " over the close-up, then down");
  // The slot may be out of reach (a panel scroll under way, a panel over it): that is no fault.
  if (auto why = g_.run("tap-item " + std::to_string(K)); why && why->find("artwork fault") != std::string::npos)
    return why;
  if (auto why = pass(kStepMs)) return why;
  if (auto why = g_.run("try-tap MainGameMc/DownBtn")) return why;
  if (auto why = pass(kStepMs * 3)) return why;
  // One time in three the player leaves here, so that saving is also tried right after a view was
  // closed.
  if (rng_.below(3) == 0) return lifecycle("home");
  return std::nullopt;
}

std::optional<std::string> RandomPlayer::event() {
  std::optional<std::string> why = anEvent();
  if (!why) why = checks(true);
  return why;
}

std::optional<std::string> RandomPlayer::anEvent() {
  // Runs before the roll, so the network comes back whatever this event turns out to be.
  if (networkOffFor_ > 0 && --networkOffFor_ == 0) {
    note("network on");
    if (auto why = g_.run("network on")) return why;
  }
  // An app that has asked to exit takes no more input, so the restart replaces this event's random
  // action.
  if (g_.device().appExit.requests() > exitsHandled_) {
    exitsHandled_ = g_.device().appExit.requests();
    note("restart (the app has exited)");
    if (auto why = g_.run("restart")) return why;
    lockedMs_ = 0;
    return pass(3000);
  }
  // The limits are cumulative: 62 in 100 events tap something tappable, 8 tap any shown clip, 6
  // press and 10 drag. Home, background, restart, network off and the examine view get 2 each, and
  // the last 4 wait. While the network is off already, rolls 92 and 93 fall through to the examine
  // view.
  const int roll = rng_.below(100);
  if (roll < 62) return tapSomething(true);
  if (roll < 70) return tapSomething(false);
  if (roll < 76) return pressSomething();
  if (roll < 86) return dragSomething();
  if (roll < 88) return lifecycle("home");
  if (roll < 90) return lifecycle("background");
  if (roll < 92) return lifecycle("restart");
  if (roll < 94 && networkOffFor_ == 0) return lifecycle("network off");
  if (roll < 96) return examineOverCloseUp();
  const double ms = kStepMs * (5 + rng_.below(25));
  note("wait " + platform::replay::plainNumber(ms) + " ms");
  return pass(ms);
}

std::optional<std::string> RandomPlayer::play(double gameMs) {
  // Counted event by event: a restart starts a new stage, whose clock starts again at 0.
  while (playedMs_ < gameMs) {
    if (auto why = event()) return why;
  }
  // The caller goes on using the game after the random stretch, so it gets the network back.
  if (networkOffFor_ > 0) {
    networkOffFor_ = 0;
    note("network on");
    if (auto why = g_.run("network on")) return why;
  }
  return std::nullopt;
}

std::optional<std::string> finishByRoute(PlayedGame& g, int level) {
  GameCourse course = loadGameCourse();
  // Points into the course loaded above, which must therefore outlive the loop over the steps.
  const LevelCourse* route = nullptr;
  for (const LevelCourse& l : course.levels)
    if (l.level == level) route = &l;
  if (!route) return "no route for room " + std::to_string(level);
  // Out of any close-up and examine view, as a player finding one in the way would do.
  auto intoTheRoom = [&]() -> std::optional<std::string> {
    // Each round closes one thing. An examine view over a close-up takes two rounds, the view
    // first, and a third finds the way free; after four rounds it goes on regardless, and the
    // route's steps show whether that was enough.
    for (int i = 0; i < 4; ++i) {
      // The result is dropped on purpose: if something keeps moving, the checks below and the
      // steps still decide.
      g.settle(20000);
      platform::replay::ClipLookup w = platform::replay::findClip(g.stage(), "MainGameMc/InWind");
      if (w.clip && w.clip->currentLabel() != "empty") {
        if (auto why = g.run("try-tap MainGameMc/CloseBtn")) return why;
        continue;
      }
      if (g.game().globe->TopCount != 0) {
        if (auto why = g.run("try-tap MainGameMc/DownBtn")) return why;
        continue;
      }
      break;
    }
    return std::nullopt;
  };
  if (auto why = intoTheRoom()) return why;
  std::vector<std::string> skipped;
  for (const platform::replay::Command& c : route->steps) {
    if (c.name == "timeout") {
      // Replaces the route's own timeout, so that a step the random player has already done gives
      // up after 5 s.
      if (auto why = g.run("timeout 5000")) return why;
      continue;
    }
    std::optional<std::string> why = g.run(c);
    // Tried once more after clearing the view. This and the tests below match words in the
    // driver's messages, so a change of wording there must be made here too.
    if (why && why->find("is covered") != std::string::npos) {
      if (auto stuck = intoTheRoom()) return stuck;
      why = g.run(c);
    }
    // A step someone else has done already leaves nothing to tap; an artwork fault is a fault.
    if (why && why->find("artwork fault") != std::string::npos) return why;
    if (why && why->find("exception") != std::string::npos) return why;
    if (why) {
      // Kept for the message only: a skipped step is no failure as long as the room ends up
      // finished.
      skipped.push_back(*why);
      // A `use` whose target is gone leaves its item selected; the next line starts afresh, as
      // after any wrong tap.
      if (g.game().inventory->PAN_PRESSED)
        g.stage().handleEvent([&] {
          g.game().inventory->RESET_FUN();
          g.game().inventory->RESET_GO_FUN();
        });
    }
  }
  g.settle(20000);
  std::string lines;
  for (size_t i = 0; i < skipped.size(); ++i) lines += "\n  skipped " + skipped[i];
  // Success is judged by where the game has got to, not by the steps: room 12 must end on screen
  // a7, while room 3, for example, must leave LEVEL_NUM at 4.
  if (level == 12) {
    if (g.screen() != "a7")
      return "room 12's route did not reach the score page: the screen is '" + g.screen() + "'" + lines;
  } else if (g.game().shell->LEVEL_NUM != level + 1) {
    return "room " + std::to_string(level) + "'s route did not open room " + std::to_string(level + 1) +
           ": the game is in room " + std::to_string(g.game().shell->LEVEL_NUM) + " on screen '" + g.screen() + "'" +
           lines;
  }
  return std::nullopt;
}

}  // namespace reliability
