/*
 * Keeps pen strokes as separate straight segments and answers size and hit questions from that
 * list. Each segment stores the width and colour in force when it was drawn, so lineStyle()
 * affects later lines only.
 */
#include "platform/display/graphics.h"

namespace platform {

void Graphics::lineStyle(double width, uint32_t rgb, double alpha) {
  width_ = width;
  color_ = Color::fromRgb(rgb, uint8_t(std::clamp(alpha, 0.0, 1.0) * 255));
}

void Graphics::moveTo(double x, double y) { pen_ = {x, y}; }

void Graphics::lineTo(double x, double y) {
  if (width_ > 0) segments_.push_back({pen_, {x, y}, width_, color_});
  pen_ = {x, y};
}

// The width drops to 0, so lineTo() only moves the pen until lineStyle() is called again.
void Graphics::clear() {
  segments_.clear();
  width_ = 0;
  pen_ = {};
}

Rect Graphics::bounds() const {
  Rect r;
  for (auto& s : segments_) {
    double h = s.width / 2;
    // From (0,0) to (10,0) at width 4: x -2, y -2, w 14, h 4.
    Rect seg{std::min(s.from.x, s.to.x) - h, std::min(s.from.y, s.to.y) - h, std::fabs(s.to.x - s.from.x) + s.width,
             std::fabs(s.to.y - s.from.y) + s.width};
    r.unite(seg);
  }
  return r;
}

bool Graphics::contains(Point p) const {
  for (auto& s : segments_) {
    Shape line;
    line.kind = ShapeKind::Line;
    line.points = {s.from, s.to};
    line.stroke = s.color;
    line.strokeWidth = s.width;
    if (line.contains(p)) return true;
  }
  return false;
}

}  // namespace platform
