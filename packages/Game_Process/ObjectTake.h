#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class ObjectTake {
 public:
  explicit ObjectTake(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
