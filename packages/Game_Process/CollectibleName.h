#pragma once
// Collectibles are named obj<K>_<s>: K the object number (1 to 3 digits), s one character, "0"
// for a single object or the piece number.
#include <optional>
#include <string>

namespace game {

struct CollectibleName {
  int object = 0;  // K
  int piece = 0;   // s: 0 for a single object
};

// Empty when the name does not have that form.
std::optional<CollectibleName> parseCollectible(const std::string& name);

// Whether the collectible counts as taken: the object for "0", else that piece's flag.
class Globe1;
bool collectibleTaken(const Globe1& state, const CollectibleName& c);

}  // namespace game
