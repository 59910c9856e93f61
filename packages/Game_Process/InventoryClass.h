#pragma once
// (placeholder: being written)
namespace game {
struct Game;
class InventoryClass {
 public:
  explicit InventoryClass(Game& game) : game(game) {}
  Game& game;
};
}  // namespace game
