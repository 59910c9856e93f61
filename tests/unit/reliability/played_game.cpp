/*
 * Runs script commands one at a time against a headless app and turns the outcome into an optional
 * failure text, where nothing means success. Both run() overloads end in the replay runner;
 * settle() and the continue steps are built on run() and waitFor(). The timeout last set is kept
 * beside the runner's own, because waitFor() changes it for one wait and must put it back.
 */
#include "tests/unit/reliability/played_game.h"

#include "packages/Globe/Globe1.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/parser.h"
#include "platform/replay/plain_value.h"
#include "tests/unit/reliability/game_course.h"

namespace reliability {

PlayedGame::PlayedGame(const platform::Library& artwork)
    : storage_(std::string(game::Globe1::RECORD_NAME)),
      app_(artwork, storage_, app::SessionSettings{}),
      runner_(app_) {}

std::optional<std::string> PlayedGame::run(const platform::replay::Command& command) {
  // Noted before the runner executes the line, so that waitFor() can restore it later. A missing
  // or non-numeric argument throws here instead of coming back as a failure text.
  if (command.name == "timeout") timeoutMs_ = std::stod(command.args.at(0));
  platform::replay::Replay one{command.file, {command}};
  platform::replay::RunResult r = runner_.run(one);
  if (r.ok) return std::nullopt;
  return r.message;
}

std::optional<std::string> PlayedGame::run(const std::string& lines) {
  // The whole text is parsed before anything runs, so a faulty last line leaves the game
  // untouched; only the first parse error is returned.
  platform::replay::ParseResult parsed = platform::replay::parseReplay(lines, "(played)", gameWords());
  if (!parsed.ok()) return parsed.errors.front();
  for (const platform::replay::Command& c : parsed.script->commands) {
    if (auto why = run(c)) return why;
  }
  return std::nullopt;
}

std::optional<std::string> PlayedGame::waitFor(const std::string& what, double limitMs,
                                               const std::function<std::optional<std::string>()>& notYet) {
  // Copied first, because the timeout line below goes through run() and overwrites timeoutMs_:
  // with 30000 set and a limit of 20000, this wait gets 20000 and later ones 30000 again.
  const double kept = timeoutMs_;
  // The driver's own wait moves time exactly as a waiting script line does.
  if (auto why = run("timeout " + platform::replay::plainNumber(limitMs))) return why;
  platform::replay::StepResult r = runner_.waitUntil(what, notYet);
  // Restored before the result is looked at, so that a wait that ran out leaves the old timeout
  // too.
  run("timeout " + platform::replay::plainNumber(kept));
  if (r) return std::nullopt;
  return r.message;
}

namespace {
// The first shown clip that plays on towards a stop frame, depth first; empty when all stand still.
std::string firstPlaying(const platform::Clip& clip) {
  for (const platform::ClipPtr& c : clip.children()) {
    if (c->kind() != platform::Clip::Kind::Movie || !c->visible()) continue;
    // A timeline without stop frames loops until code stops it: that is no animation to wait for.
    if (c->isPlaying() && c->totalFrames() > 1 && c->symbol() && !c->symbol()->stopFrames.empty())
      return platform::replay::pathOf(*c);
    // Reached also for a clip that loops or stands still, since a child can play on its own
    // timeline; a hidden clip was skipped above with all its children.
    std::string inner = firstPlaying(*c);
    if (!inner.empty()) return inner;
  }
  return "";
}
}  // namespace

std::optional<std::string> PlayedGame::settle(double limitMs) {
  return waitFor("the game to come to rest", limitMs, [this]() -> std::optional<std::string> {
    if (locked()) return "input is locked";
    if (stage().tweens().active() > 0) return "a tween is running";
    // An animation that runs without locking input ends at a label that may finish a step.
    if (std::string p = firstPlaying(stage().root()); !p.empty()) return "'" + p + "' keeps playing";
    return std::nullopt;
  });
}

std::string PlayedGame::screen() {
  platform::ClipPtr main = platform::replay::mainClip(stage());
  return main ? main->currentLabel() : "";
}

bool PlayedGame::locked() { return platform::replay::inputLocked(stage()); }

std::optional<std::string> PlayedGame::restartAndContinue() {
  if (auto why = run("restart")) return why;
  if (auto why = continueSaved()) return "after the restart: " + *why;
  return std::nullopt;
}

std::optional<std::string> PlayedGame::continueSaved() {
  if (auto why = waitFor("the play page", 20000, [this]() -> std::optional<std::string> {
        if (screen() == "a2") return std::nullopt;
        return "the screen is '" + screen() + "'";
      }))
    return *why;
  platform::replay::ClipLookup play = platform::replay::findClip(stage(), "play_btn");
  if (!play.clip) return play.error;
  // Checked before the tap, while the button still shows what it offers; frame 2 is the one for
  // continuing.
  if (play.clip->currentFrame() != 2) return "the play page offers a new game: the saved game was not taken up";
  if (auto why = run("tap play_btn")) return "continuing: " + *why;
  if (screen() != "a6") return "continuing led to screen '" + screen() + "', not to the game page";
  return std::nullopt;
}

}  // namespace reliability
