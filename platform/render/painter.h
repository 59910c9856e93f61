#pragma once
// What a renderer backend must be able to draw. The display tree is walked once, in one place
// (draw_tree.h), and every backend (SDL's renderer, a browser canvas) only paints what it is
// handed, so all of them draw the same figures in the same order as the hit test sees them.
#include <string>
#include <vector>

#include "platform/display/clip.h"

namespace platform::render {

// One figure of a mask clip and where it stands in output pixels.
struct MaskPart {
  const Shape* shape = nullptr;
  Matrix m;
};

// A text to lay out in a box (a text figure of the artwork or a text field).
struct TextRun {
  const std::string* text = nullptr;
  Rect box;
  double fontSize = 16;
  Color color;
  Align align = Align::Left;
  bool bold = false;
  const Clip* owner = nullptr;  // the text figure's or field's clip
};

class Painter {
 public:
  virtual ~Painter() = default;
  // `m` maps the figure's own coordinates to output pixels; alpha is the product down the tree.
  virtual void shape(const Shape& s, const Matrix& m, double alpha) = 0;
  virtual void text(const TextRun& t, const Matrix& m, double alpha) = 0;
  virtual void lines(const Graphics& g, const Matrix& m, double alpha) = 0;
  // Until the matching popMask, only what lies inside the union of the parts shows.
  virtual void pushMask(const std::vector<MaskPart>& parts) = 0;
  virtual void popMask() = 0;
  // Between these, the same figures arrive again to be drawn as the clip's glow instead.
  virtual void beginHalo(const Glow& g, double scale) = 0;
  virtual void endHalo() = 0;
  // A drawing of only part of the output: until endArea, the figures handed over are those
  // reaching into these rectangles of whole output pixels, which alone are to change.
  virtual void beginArea(const std::vector<Rect>& rects) { (void)rects; }
  virtual void endArea() {}
};

}  // namespace platform::render
