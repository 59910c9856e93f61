#pragma once
// Whether a finger can hit what the game makes tappable: every such child, as it stands on the
// stage where its parents first show it, must have a hit area of at least a given size. The
// game says which instance names are tappable; the size is in stage pixels.
#include <functional>
#include <string>
#include <vector>

#include "platform/display/symbol.h"

namespace platform {

struct TouchTargetRule {
  std::function<bool(const std::string& instanceName)> tappable;
  double minWidth = 0, minHeight = 0;  // stage pixels
  std::string why;                     // what the size stands for, for the message
  // Children whose name looks tappable but whose clip the game keeps from taking taps, by their
  // path from the root ("a/b/c"); not checked, though what they hold still is.
  std::function<bool(const std::string& path)> takesNoTaps;
};

// The stage box of what the symbol shows on frame `frame` under `m`, shapes and shown children
// (each on its own first frame), as hit testing sees it; empty when nothing is drawn.
Rect hitBox(const Library& library, const Symbol& symbol, int frame, const Matrix& m);
// The same box as the player sees it: without the fully transparent figures (hit shapes) and
// the children placed at alpha 0.
Rect drawnBox(const Library& library, const Symbol& symbol, int frame, const Matrix& m);
// Whether a figure paints anything: a fill or a stroke with some opacity.
bool shows(const Shape& shape);

// One "file:line: ..." message for each tappable child too small on the stage, reached from the
// root symbol through every placement of every frame (each placement line once, at its smallest).
std::vector<std::string> checkTouchTargets(const Library& library, const TouchTargetRule& rule);

}  // namespace platform
