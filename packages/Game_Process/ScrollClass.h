#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class ScrollClass {
 public:
  explicit ScrollClass(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
