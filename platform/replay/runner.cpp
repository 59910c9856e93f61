/*
 * Plays a parsed script against a Host, one command after another, in simulated time. run() hands
 * the list to runList, which sends each command through runCommand to a repeat, an expect, the
 * host's own word or a row of the driver's table, then delivers service answers and checks the
 * stage for faults. Commands that wait go through advanceTo, the one place here that moves the
 * clock. The first failure ends the run, and failLine_ and failFile_ keep its place while it
 * travels up through nested repeats. An exit is seen by comparing the app's request counter with
 * exitBaseline_, so a restart has to renew that baseline.
 */
#include "platform/replay/runner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/display/host_frame.h"
#include "platform/replay/driver_queries.h"
#include "platform/replay/plain_value.h"
#include "platform/replay/service_steering.h"

namespace platform::replay {

// The host is asked for its vocabulary once, here. The timeout from the options holds until a
// `timeout` line replaces it.
Runner::Runner(Host& host, RunnerOptions options)
    : host_(host), hostWords_(host.vocabulary()), timeout_(options.timeoutMs) {}

RunResult Runner::run(const Replay& script) {
  // Exit requests made before the run are counted into the baseline, so they do not pass for an
  // exit of this script.
  exitBaseline_ = host_.services().appExit.requests();
  exitLine_ = 0;
  failLine_ = 0;
  failFile_.clear();
  RunResult result;
  // Faults the stage already holds are reported before any line runs; otherwise the first command
  // would be blamed for them.
  StepResult r = faults();
  if (!r) {
    result.ok = false;
    result.message = script.file + ": at start-up, before the first line: " + r.message;
    return result;
  }
  r = runList(script.commands);
  if (!r) {
    result.ok = false;
    result.line = failLine_;
    // The failing line may come from an included file, so its own file is named rather than the
    // script's.
    result.file = failFile_.empty() ? script.file : failFile_;
    result.message = result.file + ":" + std::to_string(failLine_) + ": " + r.message;
  }
  return result;
}

// Once the app has exited only a restart or a check of how it ended makes sense.
bool Runner::mayFollowExit(const Command& c) const {
  if (c.form == Command::Form::Expect) return true;
  // A host word is refused even if it shares its name with a driver word, since runCommand would
  // give it to the host. A repeat is refused as a whole, whatever its body holds.
  if (c.form != Command::Form::Word || hostWords_.command(c.name)) return false;
  const auto* row = words().command(c.name);
  return row && row->afterExit;
}

StepResult Runner::runList(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    // Traced before the command runs, so that whatever the command writes to the trace comes after
    // its line.
    host_.stage().trace().write("script", std::to_string(c.line) + ": " + c.text);
    StepResult r;
    if (exited() && !mayFollowExit(c)) {
      r = StepResult::failure("the app has exited (at line " + std::to_string(exitLine_) +
                              "); only 'restart' or 'expect' may follow");
    } else {
      try {
        r = runCommand(c);
        // Answers are delivered before the fault check, so a fault raised while handling one is
        // charged to this command. A command that failed keeps its own reason and skips both.
        if (r) {
          deliverEvents();
          r = faults();
        }
      } catch (const std::exception& e) {
        r = StepResult::failure(std::string("the program threw an exception: ") + e.what());
      }
    }
    // Zero means no exit noted yet. Inside a repeat the body's line is noted first, and the
    // repeat's own line then leaves it alone.
    if (exited() && exitLine_ == 0) exitLine_ = c.line;
    if (!r) {
      if (failLine_ == 0) {
        failLine_ = c.line;
        failFile_ = c.file;
      }
      return r;
    }
  }
  return StepResult::success();
}

// The two special forms come first, so a host cannot replace `repeat` or `expect`; among plain
// words the host's are tried before the driver's.
StepResult Runner::runCommand(const Command& c) {
  if (c.form == Command::Form::Repeat) return runRepeat(c);
  if (c.form == Command::Form::Expect) return expect(c);
  if (hostWords_.command(c.name)) return host_.command(c, *this);
  if (const auto* row = words().command(c.name)) return row->run(*this, c.args);
  return StepResult::failure("'" + c.name + "' is not a command of the driver");
}

// Built on first use and then shared. The rows written out here capture nothing and are handed the
// Runner, so one table can serve several Runners.
const DriverWords& Runner::words() {
  static const DriverWords table = [] {
    using Args = DriverWords::Args;
    const Arg path{ArgKind::Path, "a clip path"};
    const Arg millis{ArgKind::Millis, "a number of milliseconds"};
    DriverWords t;
    t.commands = {
        {{"tap", {path}, 1, false, "tap PATH: wait until the clip can be tapped, then tap it"},
         [](Runner& r, const Args& a) { return r.tap(a[0]); }},
        {{"try-tap", {path}, 1, false, "try-tap PATH: tap now if the clip can be tapped; never fails"},
         [](Runner& r, const Args& a) {
           // The result is dropped on purpose: neither a clip that is not ready nor a release that
           // lands elsewhere fails the script.
           r.tryTap(a[0]);
           return StepResult::success();
         }},
        {{"press", {path}, 1, false, "press PATH: wait until the clip can be reached, then press on it"},
         [](Runner& r, const Args& a) {
           TapCheck ready;
           if (StepResult w = r.waitForTap(a[0], TapNeed::Reach, ready); !w) return w;
           // The pointer stays down after this command, for `move` and `release` lines to carry on
           // from.
           r.host_.stage().pointerDown(ready.point);
           return StepResult::success();
         }},
        {{"move", {path}, 1, false, "move PATH: move the pressed pointer to the clip's centre, a step a frame"},
         [](Runner& r, const Args& a) {
           ClipLookup found = r.find(a[0]);
           if (!found.clip) return StepResult::failure(found.error);
           // The centre is read once, before the glide; a clip that moves meanwhile is not
           // followed.
           return r.glideTo(found.clip->worldBounds().centre());
         }},
        {{"release", {}, 1, false, "release: lift the pointer where it is"},
         [](Runner& r, const Args&) {
           Stage& s = r.host_.stage();
           s.pointerUp(s.pointer());
           return StepResult::success();
         }},
        {{"drag", {path, path}, 1, true, "drag PATH PATH...: press on the first, pass the others' centres, release"},
         [](Runner& r, const Args& a) { return r.pressAndDrag(a); }},
        {{"timeout", {millis}, 1, false, "timeout MS: how long the lines after it wait, in game time"},
         [](Runner& r, const Args& a) {
           r.timeout_ = std::stod(a[0]);
           return StepResult::success();
         }},
        {{"wait", {millis}, 1, false, "wait MS: let game time pass"},
         [](Runner& r, const Args& a) { return r.passTime(std::stod(a[0])); }},
        {{"at", {millis}, 1, false, "at MS: let game time pass until the clock reads MS (nothing once past)"},
         [](Runner& r, const Args& a) {
           // With the clock at 400, `at 1000` passes 600 ms, while `at 300` leaves -100 and does
           // nothing.
           double left = std::stod(a[0]) - r.host_.stage().now();
           return left > 0 ? r.passTime(left) : StepResult::success();
         }},
        {{"restart", {}, 1, false, "restart: end the app without saving and start it again on the same storage"},
         [](Runner& r, const Args&) {
           r.host_.restart();
           // Read after the restart, because services() may then be another object. The earlier
           // exit request can still be in the counter, and without a new baseline the restarted
           // app would count as exited.
           r.exitBaseline_ = r.host_.services().appExit.requests();
           r.exitLine_ = 0;
           return StepResult::success();
         },
         true},
        {{"screenshot",
          {{ArgKind::PngFile, "a .png file name"}},
          1,
          false,
          "screenshot FILE.png: a picture of the stage"},
         [](Runner& r, const Args& a) { return r.host_.screenshot(a[0]); }},
    };
    for (auto& row : serviceWords()) t.commands.push_back(std::move(row));
    t.queries = driverQueries();
    return t;
  }();
  return table;
}

Vocabulary driverVocabulary() { return Runner::words().vocabulary(); }

// ---- repeat and expect

std::string Runner::describe(const Condition& cond) const {
  std::string q = cond.query;
  for (const auto& arg : cond.args) q += " " + arg;
  return q;
}

QueryResult Runner::evaluate(const Condition& cond) {
  if (hostWords_.query(cond.query)) return host_.query(cond.query, cond.args);
  if (const auto* row = words().query(cond.query)) return row->ask(host_, cond.args);
  return QueryResult::failure("'" + cond.query + "' is not a query of the driver");
}

namespace {
// A failed query does not hold under `!=` either, so `label X != done` is not met by a missing X.
// Values are compared as exact text: a frame of 480 matches `480` but not `480.0`.
bool holds(const Condition& cond, const QueryResult& q) { return q.ok && ((q.value == cond.value) == cond.equal); }
std::string op(const Condition& cond) { return cond.equal ? " == " : " != "; }
}  // namespace

StepResult Runner::expect(const Command& c) {
  const Condition& cond = c.condition;
  QueryResult q = evaluate(cond);
  // A query that cannot be answered fails at once here, whereas runRepeat takes it as not yet true
  // and goes on.
  if (!q.ok) return StepResult::failure("expect " + describe(cond) + ": " + q.error);
  if (holds(cond, q)) return StepResult::success();
  return StepResult::failure("expected " + describe(cond) + op(cond) + cond.value + ", but " + describe(cond) +
                             " is '" + q.value + "'");
}

// Tests the condition before each round: a condition that already holds runs the body no time.
StepResult Runner::runRepeat(const Command& c) {
  const Condition& cond = c.condition;
  long rounds = std::stol(c.args[0]);
  // Kept outside the loop because the final message quotes the last answer.
  QueryResult q;
  for (long round = 1;; ++round) {
    q = evaluate(cond);
    if (holds(cond, q)) return StepResult::success();
    // Checked after the condition, so the last round's effect still counts: with N = 3 the
    // condition is tested up to four times and the body runs at most three.
    if (round > rounds) break;
    StepResult r = runList(c.body);
    if (!r) {
      // The repeat's file is named only when it differs from the failing line's, which the message
      // already starts with. Nested repeats each add their own note, innermost first.
      std::string where =
          c.file == failFile_ ? "line " + std::to_string(c.line) : c.file + ":" + std::to_string(c.line);
      r.message += " (in round " + std::to_string(round) + " of the repeat at " + where + ")";
      return r;
    }
  }
  std::string now = q.ok ? "it is '" + q.value + "'" : "the query fails: " + q.error;
  return StepResult::failure("after " + std::to_string(rounds) + " rounds " + describe(cond) + op(cond) + cond.value +
                             " still does not hold: " + now);
}

// ---- time, events and faults

double Runner::frameMs() { return 1000.0 / std::max(1.0, host_.stage().frameRate()); }

// Runs the delivery as one event of the stage. Called after each command that succeeds and at the
// end of each advanceTo.
void Runner::deliverEvents() {
  HeadlessServices& services = host_.services();
  host_.stage().handleEvent([&] { services.deliver(); });
}

// Quotes the first fault and counts the others, so three faults end in `(and 2 more)`. The list is
// only read here, so a fault that stays in it fails the next check too.
StepResult Runner::faults() {
  const auto& errors = host_.stage().errors();
  if (errors.empty()) return StepResult::success();
  std::string m = "artwork fault: " + errors.front();
  if (errors.size() > 1) m += " (and " + std::to_string(errors.size() - 1) + " more)";
  return StepResult::failure(m);
}

bool Runner::exited() { return host_.services().appExit.requests() > exitBaseline_; }

// The instant of the stage's next frame tick, computed as the stage computes it, so that moving
// the clock there runs that tick and nothing rounds it off to the next step.
double Runner::nextTickAt() {
  Stage& s = host_.stage();
  // At 25 frames a second with 10 ticks done this gives 11 * 1000 / 25 = 440 ms. The lower bound
  // of 1 keeps a zero rate from dividing by zero.
  double at = double(s.ticks() + 1) * 1000.0 / std::max(1.0, s.frameRate());
  // The result must lie after the present, or the loops that wait on it would stop making
  // progress; a tick instant already reached is replaced by one frame from now.
  return at > s.now() ? at : s.now() + frameMs();
}

// Simulated time: the host frame step with no clamp, and the answers to what the game asked for
// during that frame delivered at its end, so that a command's effects are all in before the next.
StepResult Runner::advanceTo(double at) {
  // `at` must not lie before the clock, since the step is their difference. Both callers pass a
  // later instant.
  Stage& s = host_.stage();
  HeadlessServices& services = host_.services();
  stepHost(s, HostDevice{[&] { services.deliver(); }, nullptr, std::numeric_limits<double>::infinity()}, at - s.now());
  deliverEvents();
  return faults();
}

StepResult Runner::frame() { return advanceTo(nextTickAt()); }

// Game time passes a frame at a time, so that service answers to what the game asked for during
// the wait reach it a frame later, as they would on a device, and a fault stops the wait.
StepResult Runner::passTime(double ms) {
  const double end = host_.stage().now() + ms;
  while (host_.stage().now() < end) {
    // The last step is cut to the end of the wait: from 0 at 25 frames a second, 100 ms passes as
    // 40, 80 and 100. A wait of zero takes no step.
    double next = std::min(nextTickAt(), end);
    if (StepResult r = advanceTo(next); !r) return r;
    if (exited()) return StepResult::success();  // nothing runs on in an app that has ended
  }
  return StepResult::success();
}

StepResult Runner::waitUntil(const std::string& what, const std::function<std::optional<std::string>()>& notYet) {
  double waited = 0;
  for (;;) {
    // Asked before any time passes, so even a timeout of 0 gets one try. It also comes before the
    // exit check, so a wait fulfilled in the frame in which the app exits succeeds.
    std::optional<std::string> why = notYet();
    if (!why) return StepResult::success();
    if (exited()) return StepResult::failure("the app exited while waiting for " + what + ": " + *why);
    // Time is counted in whole frames: with a timeout of 100 and 40 ms frames the tests come at 0,
    // 40, 80 and 120, and the last one gives up.
    if (waited >= timeout_)
      return StepResult::failure("waited " + plainNumber(timeout_) + " ms of game time for " + what + ": " + *why);
    if (StepResult r = frame(); !r) return r;
    waited += frameMs();
  }
}

// ---- pointer

ClipLookup Runner::find(const std::string& path) { return findClip(host_.stage(), path); }

bool Runner::canTap(const std::string& path) { return checkTap(host_.stage(), path, TapNeed::Handler).ready; }

// On success `ready` holds the check that passed, with the point to press. No frame runs between
// that check and the return, so the point is still current.
StepResult Runner::waitForTap(const std::string& path, TapNeed need, TapCheck& ready) {
  std::string fatal;
  StepResult r = waitUntil("'" + path + "' to be " + (need == TapNeed::Handler ? "tappable" : "reachable"),
                           [&]() -> std::optional<std::string> {
                             ready = checkTap(host_.stage(), path, need);
                             if (ready.ready) return std::nullopt;
                             // Returning nothing ends the wait at once instead of using up the
                             // timeout. waitUntil then reports success, which is why `fatal` has
                             // to be looked at before `r`.
                             if (ready.fatal) {
                               fatal = ready.reason;
                               return std::nullopt;
                             }
                             return ready.reason;
                           });
  if (!fatal.empty()) return StepResult::failure(fatal);
  return r;
}

StepResult Runner::tapAt(const TapCheck& ready, const std::string& path) {
  Stage& s = host_.stage();
  Point p = ready.point;
  s.pointerDown(p);
  // A press handler may change the stage; the release must still land on the clip to be a tap.
  HitResult h = s.hitTest(p);
  bool stillThere = h.target && ready.clip && isWithin(h.target, ready.clip.get());
  // Sent even when the clip is gone from under the point, so that the pointer is not left pressed
  // for the next command. The hit test comes first because the release may change the stage again.
  s.pointerUp(p);
  if (!stillThere)
    return StepResult::failure("tap '" + path + "': after the press the release at (" + plainNumber(p.x) + ", " +
                               plainNumber(p.y) + ") would land on " + (h.target ? pathOf(*h.target) : "nothing"));
  return StepResult::success();
}

StepResult Runner::tap(const std::string& path) {
  TapCheck ready;
  if (StepResult r = waitForTap(path, TapNeed::Handler, ready); !r) return r;
  return tapAt(ready, path);
}

bool Runner::tryTap(const std::string& path) {
  TapCheck ready = checkTap(host_.stage(), path, TapNeed::Handler);
  if (!ready.ready) {
    host_.stage().trace().write("script", "try-tap " + path + ": not tapped: " + ready.reason);
    return false;
  }
  // A tap whose release would land on something else counts as not tapped, although the press and
  // release were sent.
  return bool(tapAt(ready, path));
}

StepResult Runner::glideTo(Point to) {
  Stage& s = host_.stage();
  Point from = s.pointer();
  double dist = std::hypot(to.x - from.x, to.y - from.y);
  // Rounded up, so no step is longer than kStepPixels: 2.5 times that distance takes 3 steps. A
  // distance of zero still sends one move and runs one frame.
  int steps = std::max(1, int(std::ceil(dist / kStepPixels)));
  for (int i = 1; i <= steps; ++i) {
    // Each position is worked out from the start point rather than added to the last one, so
    // rounding does not build up and the final step has t = 1.
    double t = double(i) / steps;
    host_.stage().pointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    if (StepResult r = frame(); !r) return r;
    if (exited()) return StepResult::success();
  }
  return StepResult::success();
}

StepResult Runner::pressAndDrag(const std::vector<std::string>& paths) {
  TapCheck ready;
  if (StepResult r = waitForTap(paths[0], TapNeed::Reach, ready); !r) return r;
  host_.stage().pointerDown(ready.point);
  // Gives the press a frame of its own before the first move.
  if (StepResult r = frame(); !r) return r;
  for (size_t i = 1; i < paths.size(); ++i) {
    // Looked up only when the drag gets this far, so a target may appear, or shift, because of the
    // press or an earlier stretch.
    ClipLookup found = find(paths[i]);
    if (!found.clip) {
      Stage& s = host_.stage();
      // Lifts the pointer before failing, so a missing target does not leave the drag hanging.
      s.pointerUp(s.pointer());
      return StepResult::failure("drag: " + found.error);
    }
    if (StepResult r = glideTo(found.clip->worldBounds().centre()); !r) return r;
  }
  Stage& s = host_.stage();
  s.pointerUp(s.pointer());
  return StepResult::success();
}

}  // namespace platform::replay
