#pragma once
// One app as the headless program plays it: the device's stand-ins, a save record that survives
// `restart`, and the replay driver that runs script lines against it. Tests of whole games drive
// it a line at a time, so that they can look at the game between lines.
#include <functional>
#include <optional>
#include <string>

#include "app/headless_app.h"
#include "packages/Game.h"
#include "platform/replay/replay.h"
#include "platform/replay/runner.h"
#include "platform/services/memory_storage.h"

namespace reliability {

class PlayedGame {
 public:
  explicit PlayedGame(const platform::Library& artwork);

  // Runs one command as a replay would (waiting commands wait, events are delivered after it,
  // artwork faults fail it). Returns why it failed, or nothing.
  std::optional<std::string> run(const platform::replay::Command& command);
  // Parses script text with the game's words and runs its lines in order.
  std::optional<std::string> run(const std::string& lines);

  // Lets game time pass a frame at a time until `done` holds, at most `limitMs`; returns why it
  // did not (the reason `done` gave last, or the runner's failure).
  std::optional<std::string> waitFor(const std::string& what, double limitMs,
                                     const std::function<std::optional<std::string>()>& notYet);
  // Input free and nothing moving (no tween), as after the end of every animation.
  std::optional<std::string> settle(double limitMs);

  // The app ended, its record kept: the play page must offer to continue, and continuing must
  // lead to the game page.
  std::optional<std::string> restartAndContinue();
  // From the loader or the play page: wait for the play page, which must offer to continue, and
  // continue to the game page.
  std::optional<std::string> continueSaved();

  app::HeadlessApp& app() { return app_; }
  platform::Stage& stage() { return app_.stage(); }
  platform::HeadlessServices& device() { return app_.services(); }
  game::Game& game() { return *app_.session().game(); }
  platform::MemoryStorage& storage() { return storage_; }
  std::string screen();
  bool locked();
  double timeoutMs() const { return timeoutMs_; }  // of the waiting commands, as the script last set it

 private:
  platform::MemoryStorage storage_;
  app::HeadlessApp app_;
  platform::replay::Runner runner_;
  double timeoutMs_ = 30000;
};

}  // namespace reliability
