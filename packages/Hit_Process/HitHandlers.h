#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class HitHandlers {
 public:
  explicit HitHandlers(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
