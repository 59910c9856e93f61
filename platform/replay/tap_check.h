#pragma once
// Whether a finger could tap a clip now, and where. The driver taps only through the stage's own
// hit test, so a clip that is covered, hidden or locked cannot be tapped by a script either.
#include <string>

#include "platform/display/stage.h"
#include "platform/replay/clip_paths.h"

namespace platform::replay {

struct TapCheck {
  bool ready = false;
  Point point;         // when ready: a stage point whose hit test reaches the clip
  ClipPtr clip;        // when the path led somewhere
  std::string reason;  // when not ready: why not
  bool fatal = false;  // waiting cannot help (an ambiguous path)
};

enum class TapNeed {
  Handler,  // a tap: the clip or an ancestor must have a tap handler
  Reach,    // a press or a drag: the hit test must reach it (the stage may do the listening)
};

// Ready when input is unlocked, the clip is found, it and every ancestor are visible and it is on
// the stage, (for a tap) it or an ancestor has a tap handler, and the hit test at some point of
// its drawing reaches it or something inside it. Points are tried from the centre of its bounds
// outwards.
TapCheck checkTap(Stage& stage, const std::string& path, TapNeed need);

// True when the hit clip is `clip` or lies inside it.
bool isWithin(const Clip* hit, const Clip* clip);

}  // namespace platform::replay
