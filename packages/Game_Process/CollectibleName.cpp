/*
 * Turns a collectible's clip name into an object and piece number, and looks up in the game state
 * whether that collectible is already taken.
 */
#include "packages/Game_Process/CollectibleName.h"

#include <cctype>

#include "packages/Globe/Globe1.h"

namespace game {

std::optional<CollectibleName> parseCollectible(const std::string& name) {
  // The length tells the digits: 6 characters for one, 7 for two, 8 for three.
  if (name.size() < 6 || name.size() > 8 || name.compare(0, 3, "obj") != 0) return std::nullopt;
  if (name[name.size() - 2] != '_') return std::nullopt;
  // What remains between obj and the underscore: obj12_3 has 7 characters, so substr(3, 2) gives
  // 12.
  const std::string digits = name.substr(3, name.size() - 5);
  for (char ch : digits)
    if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
  const char s = name.back();
  if (!std::isdigit(static_cast<unsigned char>(s))) return std::nullopt;
  CollectibleName c{std::stoi(digits), s - '0'};
  if (c.object < 1 || c.object > Globe1::OBJECT_COUNT) return std::nullopt;
  return c;
}

bool collectibleTaken(const Globe1& state, const CollectibleName& c) {
  // A piece number beyond what the object has is answered by the whole object's flag, so
  // pieceTaken is not asked for it.
  if (c.piece == 0 || Globe1::piecesOf(c.object) < c.piece) return state.ObjectTakeArr[size_t(c.object)] == 1;
  return state.pieceTaken(c.object, c.piece) == 1;
}

}  // namespace game
