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
  Game& game;
};
// The level class of level n (1..12).
std::unique_ptr<LevelScript> makeLevel(int n, Game& game);
}  // namespace game
