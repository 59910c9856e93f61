#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class ZoomShots {
 public:
  explicit ZoomShots(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
