#pragma once
// Which clips of the artwork a finger taps, by the instance names the game's code wires, and
// how large their hit areas must be: 44 CSS px on a 640 x 360 phone, the 800 x 480 stage being
// stretched to it, is 55 x 58.7 stage px.
#include <string>
#include <vector>

#include "platform/assets/touch_targets.h"

namespace game {

// The shell's buttons, the navigation buttons and the panel's arrows, by name.
bool isShellTouchTarget(const std::string& instanceName);
// What the rooms and the panel hold, by pattern: item slots md<K>, targets hitMc<n>, tap areas
// clickmc<n>, collectibles obj<K>_<s>, zoom shots m<K> (tapped as their long shot in the room)
// and puzzle parts c<n>.
bool isSceneTouchTarget(const std::string& instanceName);
// Clips named like puzzle parts that the game never lets take a tap, by their path on the stage.
bool takesNoTaps(const std::string& path);

// The size rule for the targets a name test picks.
platform::TouchTargetRule touchTargetRule(bool (*tappable)(const std::string&));
// The shell's buttons, as --check-assets checks them.
std::vector<std::string> checkShellTouchTargets(const platform::Library& library);
// The rooms' and the panel's targets, as --check-assets checks them.
std::vector<std::string> checkSceneTouchTargets(const platform::Library& library);

}  // namespace game
