#pragma once
// What the replay driver needs from the program it drives, and what a program's own commands may
// ask of the driver. The driver knows clips, taps, time and the service stand-ins; the game's
// words (`level`, `inventory`, `tap-item K`, ...) come from a Host.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/replay.h"
#include "platform/replay/words.h"
#include "platform/services/services.h"

namespace platform::replay {

// The driver's own moves, for a host's commands (`tap-item K` taps arrows and a slot).
class Actions {
 public:
  virtual ~Actions() = default;
  // `tap PATH`: waits as long as the script's timeout allows, then taps.
  virtual StepResult tap(const std::string& path) = 0;
  // `try-tap PATH`: taps now if it can; true when it tapped.
  virtual bool tryTap(const std::string& path) = 0;
  // Could `tap PATH` tap now?
  virtual bool canTap(const std::string& path) = 0;
  // Lets game time pass a frame at a time until `notYet` returns nothing, or the timeout runs
  // out (the failure then says what was awaited and the last reason given).
  virtual StepResult waitUntil(const std::string& what, const std::function<std::optional<std::string>()>& notYet) = 0;
  virtual ClipLookup find(const std::string& path) = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // The running app. Both may be different objects after restart().
  virtual Stage& stage() = 0;
  virtual HeadlessServices& services() = 0;
  // Ends the app without saving and starts it again on the same storage. The device (its
  // service stand-ins and whatever the script steered them to) stays as it was.
  virtual void restart() = 0;

  // The host's own commands and queries; they take precedence over the driver's of the same name.
  virtual Vocabulary vocabulary() const { return {}; }
  virtual StepResult command(const Command& command, Actions& actions) {
    return StepResult::failure("'" + command.name + "' is not a command of this program");
  }
  virtual QueryResult query(const std::string& name, const std::vector<std::string>& args) {
    return QueryResult::failure("'" + name + "' is not a query of this program");
  }
  // `screenshot FILE.png`. Without a renderer there is no picture to take.
  virtual StepResult screenshot(const std::string& file) {
    return StepResult::failure("screenshot " + file + ": this build has no picture renderer");
  }
};

}  // namespace platform::replay
