#pragma once
// Walks the display tree bottom to top and hands every visible figure to a painter.
#include <unordered_map>
#include <vector>

#include "platform/display/stage.h"
#include "platform/render/painter.h"

namespace platform::render {

// `view` maps stage coordinates to output pixels (the window's exact-fit scale). Figures that
// can show nothing are never handed over: those reaching only outside the stage, those with no
// fill or stroke that shows (tap areas), everything inside a mask lying off the stage. With
// `skipHidden`, figures that an opaque upright rectangle drawn later paints over entirely are
// left out as well (for a painter whose opaque rectangles hide all below them, pixel for pixel).
void drawStage(Stage& stage, Painter& painter, const Matrix& view, bool skipHidden = false);

// What one output showed at its last drawing, for drawing next only what changed since. It takes
// the stage's changes (Stage::takeShownChanges): one per stage, for the front end that draws.
class Redraw {
 public:
  // The output lost its picture (a first frame, a resized canvas): the next drawing is whole.
  void wholeNext() { whole_ = true; }

  struct Reach {
    Rect pixels;         // the output pixels the clip's drawing (its subtree's) reached
    size_t figures = 0;  // figures of its subtree in drawing order, for a walk that skips it
    // The clip's stamps when this was found (Clip::drawnStamp), and whether everything below it
    // was walked then (not when it was faded out or its mask lay off the output).
    uint64_t drawn = 0, subtree = 0;
    bool complete = false;
  };

 private:
  friend std::vector<Rect> drawStageChanges(Stage&, Painter&, const Matrix&, bool, Redraw&);
  // Kept from drawing to drawing: only the subtrees whose stamps moved are walked again. Clips
  // gone from the tree leave theirs behind until the map is made anew.
  std::unordered_map<const Clip*, Reach> reaches_;
  size_t walked_ = 0;  // clips reached by the last walk of everything
  Matrix view_;
  bool whole_ = true;
};

// Draws, of the stage, what changed since `last` drew it (the whole output when it never did):
// the painter is told the rectangles of output pixels to draw anew (beginArea) and handed every
// figure that reaches into them; a full drawing gives the same pixels there, and everywhere else
// they stay as they were. Returns those rectangles; none when nothing that shows changed, and
// then the painter is not called at all.
std::vector<Rect> drawStageChanges(Stage& stage, Painter& painter, const Matrix& view, bool skipHidden, Redraw& last);

// The same for any subtree, `m` placing the clip itself.
void drawClip(const Clip& clip, const Matrix& m, Painter& painter, bool skipHidden = false);

// The stage fills the output exactly in both directions, anchored at the top-left corner; the
// aspect ratio is not kept (a phone's screen is rarely 5:3).
Matrix exactFit(double stageW, double stageH, double outW, double outH);

}  // namespace platform::render
