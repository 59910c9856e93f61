#pragma once
// Plays a parsed replay script against a running program, on simulated time and as fast as the
// machine allows. Every command runs to its end (a tap waits until it can tap, `wait` lets game
// time pass a frame at a time); after it, waiting service events are delivered and any artwork
// fault the stage met fails the script. The first failure stops the run and names its line.
#include <string>
#include <vector>

#include "platform/replay/host.h"
#include "platform/replay/replay.h"
#include "platform/replay/tap_check.h"

namespace platform::replay {

class Runner;
// The driver's own words: commands that work on the runner, queries that read the host.
using DriverWords = WordTable<Runner, Host>;

struct RunResult {
  bool ok = true;
  std::string file;     // the file of the failing line (an included file, or the script)
  int line = 0;         // the failing line (0: before the first line)
  std::string message;  // "FILE:LINE: why"
};

struct RunnerOptions {
  double timeoutMs = 30000;  // how long a waiting command waits, until the script says otherwise
};

class Runner final : public Actions {
 public:
  explicit Runner(Host& host, RunnerOptions options = {});

  RunResult run(const Replay& script);

  // The driver's table: its moves and time, the service stand-ins and its queries.
  static const DriverWords& words();
  Host& host() { return host_; }

  // Actions, for the host's commands
  StepResult tap(const std::string& path) override;
  bool tryTap(const std::string& path) override;
  bool canTap(const std::string& path) override;
  StepResult waitUntil(const std::string& what, const std::function<std::optional<std::string>()>& notYet) override;
  ClipLookup find(const std::string& path) override;

  // How far a finger moves in one frame of a `drag` or `move`, in stage pixels.
  static constexpr double kStepPixels = 8;

 private:
  StepResult runList(const std::vector<Command>& commands);
  StepResult runCommand(const Command& command);
  bool mayFollowExit(const Command& command) const;
  StepResult runRepeat(const Command& command);
  StepResult expect(const Command& command);
  QueryResult evaluate(const Condition& condition);
  std::string describe(const Condition& condition) const;

  double frameMs();
  double nextTickAt();
  StepResult advanceTo(double at);
  StepResult frame();
  StepResult passTime(double ms);
  void deliverEvents();
  StepResult faults();
  bool exited();

  StepResult waitForTap(const std::string& path, TapNeed need, TapCheck& ready);
  StepResult tapAt(const TapCheck& ready, const std::string& path);
  StepResult glideTo(Point to);
  StepResult pressAndDrag(const std::vector<std::string>& paths);

  Host& host_;
  Vocabulary hostWords_;
  double timeout_;
  int exitBaseline_ = 0;
  int exitLine_ = 0;
  int failLine_ = 0;
  std::string failFile_;
};

}  // namespace platform::replay
