#pragma once
// Clip paths of replay scripts: instance names joined by `/` from the main clip
// (`MainGameMc/Clip1/m3`), or `//a/b`: the one clip named `a` anywhere on the stage, then `b`
// below it.
#include <string>

#include "platform/display/stage.h"

namespace platform::replay {

struct ClipLookup {
  ClipPtr clip;            // null when the path leads nowhere
  std::string error;       // why, naming the step that is missing or every clip that matched
  bool ambiguous = false;  // `//a` matched several clips: a fault of the script, not of timing
};

// The main clip: the child of the stage's root that shows the library's root symbol.
ClipPtr mainClip(Stage& stage);
ClipLookup findClip(Stage& stage, const std::string& path);
// The path of a clip from the main clip, as a script would write it ("MainGameMc/Clip1/m3");
// the main clip itself is named by its own name. Anonymous steps appear as `?`.
std::string pathOf(const Clip& clip);
// The input lock: the main clip, or all its children, take no pointer input.
bool inputLocked(Stage& stage);

}  // namespace platform::replay
