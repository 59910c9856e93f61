#pragma once
// Overlap tests between two clips, in stage coordinates.
#include <vector>

#include "platform/display/clip.h"

namespace platform {

// Their bounding boxes overlap.
bool overlapsBounds(const Clip& a, const Clip& b);
// Something that a draws lies on something that b draws, sampled one stage pixel apart over the
// boxes' overlap (the "pixel-precise" test). Cheap when the boxes are apart.
bool overlapsShapes(const Clip& a, const Clip& b);

// What a clip draws, taken in stage coordinates once, for testing it against several clips in a
// row (a ball against its box and each wall of it) without walking its tree for every test. It
// answers as the clip would only while neither the clip nor anything above it moves or changes.
class DrawnShapes {
 public:
  explicit DrawnShapes(const Clip& c);
  const Rect& bounds() const { return bounds_; }
  // Whether the clip draws at stage point p, as Clip::drawsAt answers.
  bool drawsAt(Point p) const;

  // One drawn thing with its placement undone once, so that sampling a pixel costs a
  // multiplication, not a walk up the tree and an inverse for every clip on the way.
  struct Part {
    const Shape* shape = nullptr;
    const TextField* text = nullptr;
    const Graphics* lines = nullptr;
    Matrix toLocal;
    Rect reach;  // where it can draw, in stage coordinates, with a pixel to spare
  };

 private:
  void collect() const;

  const Clip& clip_;
  Rect bounds_;
  // Gathered at the first sample: most tests end at the boxes.
  mutable bool collected_ = false;
  mutable bool exact_ = true;  // parts stand for the clip; else the clip is asked pixel by pixel
  mutable std::vector<Part> parts_;
};

bool overlapsShapes(const DrawnShapes& a, const DrawnShapes& b);

}  // namespace platform
