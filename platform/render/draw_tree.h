#pragma once
// Walks the display tree bottom to top and hands every visible figure to a painter.
#include "platform/display/stage.h"
#include "platform/render/painter.h"

namespace platform::render {

// `view` maps stage coordinates to output pixels (the window's exact-fit scale). Figures that
// can show nothing are never handed over: those reaching only outside the stage, those with no
// fill or stroke that shows (tap areas), everything inside a mask lying off the stage. With
// `skipHidden`, figures that an opaque upright rectangle drawn later paints over entirely are
// left out as well (for a painter whose opaque rectangles hide all below them, pixel for pixel).
void drawStage(Stage& stage, Painter& painter, const Matrix& view, bool skipHidden = false);
// The same for any subtree, `m` placing the clip itself.
void drawClip(const Clip& clip, const Matrix& m, Painter& painter, bool skipHidden = false);

// The stage fills the output exactly in both directions, anchored at the top-left corner; the
// aspect ratio is not kept (a phone's screen is rarely 5:3).
Matrix exactFit(double stageW, double stageH, double outW, double outH);

}  // namespace platform::render
