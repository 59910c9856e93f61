#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class GameClass {
 public:
  explicit GameClass(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
