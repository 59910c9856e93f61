#pragma once
// (placeholder: being written) The shape every level class has.
#include <memory>

#include "platform/display/clip.h"

namespace game {
struct Game;
class Globe1;
class LevelScript {
 public:
  explicit LevelScript(Game& game) : game(game) {}
  virtual ~LevelScript() = default;
  virtual void LEVEL_START_FUN(platform::ClipPtr levelClip, platform::ClipPtr sceneClip, Globe1& state) {}
  // Called by the down button's close before the close-up goes (Level 8 and Level 6 fill them).
  virtual void RemoveFun() {}
  virtual void M58FUN() {}
  Game& game;
};
// The level class of level n (1..12).
std::unique_ptr<LevelScript> makeLevel(int n, Game& game);
}  // namespace game
