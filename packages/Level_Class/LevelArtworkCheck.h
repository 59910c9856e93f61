#pragma once
// The artwork the level scripts rely on, checked against the scripts themselves: every zoom
// shot of a scripted level's range with "a1", "a2" and its two children, every label a table
// names, and every target, tap area, marker, collectible and puzzle part where a row wires it.
// Also the panel, the flying clip, the inner window and the buttons that the scene-interaction
// classes drive. Pass levelArtworkChecks() to platform::checkArtwork for --check-assets.
#include <string>
#include <vector>

#include "platform/assets/artwork_check.h"
#include "platform/display/symbol.h"

namespace game {

class LevelScript;

// One message per missing piece, as "file:line: level N: ..." (the symbol that lacks it), for
// every level that has a script.
std::vector<std::string> checkLevelArtwork(const platform::Library& library);
// The same for one level's script.
std::vector<std::string> checkLevelArtwork(const LevelScript& level, const platform::Library& library);
// The inventory panel, the flying clip `called`, the inner window and the navigation buttons.
std::vector<std::string> checkPanelArtwork(const platform::Library& library);
// Both, in the form the artwork check takes.
std::vector<platform::ArtworkCheck> levelArtworkChecks();

}  // namespace game
