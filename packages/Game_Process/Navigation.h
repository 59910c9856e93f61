#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class Navigation {
 public:
  explicit Navigation(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
