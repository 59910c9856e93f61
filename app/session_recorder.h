#pragma once
// A player's session written down as a replay: each press, move and release by the clip it
// reached and the game time it happened at, each background, foreground, key and network
// change, and `expect` lines for the level, the inventory and the score whenever the game goes
// home to the play page and at the end. Played headless from the same record, the replay
// reaches the same state (docs/replay-scripts.md, "Recording a session").
#include <ostream>
#include <string>

#include "platform/display/stage.h"

namespace game {
struct Game;
}

namespace app {

class SessionRecorder {
 public:
  SessionRecorder(std::ostream& out, game::Game& game);

  // A pointer event that reaches the stage, given before the stage handles it.
  void pointer(platform::Stage::PointerKind kind, platform::Point p);
  // A device command as the replay words it: "background", "foreground", "key Back",
  // "network off", ...
  void device(const std::string& command);
  // After each host frame: notes the way home to the play page.
  void afterFrame();
  // The end of the session: the state it ends in.
  void end();

 private:
  void at();  // the game time of what follows
  void expectState();
  void line(const std::string& text);

  std::ostream& out_;
  game::Game& game_;
  double writtenAt_ = 0;
  bool pressed_ = false;
  std::string movedTo_;
  std::string screen_;
};

// The path a replay names a clip by: the clip, or its nearest ancestor that has a name all the
// way up; empty when none has.
std::string replayPathOf(const platform::Clip& clip);

}  // namespace app
