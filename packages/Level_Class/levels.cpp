#include "packages/Level_Class/LevelScript.h"

namespace game {
// (placeholder: the level issues fill in one class per level)
std::unique_ptr<LevelScript> makeLevel(int, Game& game) { return std::make_unique<LevelScript>(game); }
}  // namespace game
