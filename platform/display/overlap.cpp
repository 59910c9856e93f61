#include "platform/display/overlap.h"

#include <cmath>

namespace platform {

bool overlapsBounds(const Clip& a, const Clip& b) { return a.worldBounds().intersects(b.worldBounds()); }

bool overlapsShapes(const Clip& a, const Clip& b) {
  Rect both = a.worldBounds().intersection(b.worldBounds());
  if (both.empty()) return false;
  // Pixel centres, as a rasteriser would sample them.
  for (double y = std::floor(both.y) + 0.5; y < both.bottom(); y += 1)
    for (double x = std::floor(both.x) + 0.5; x < both.right(); x += 1)
      if (x >= both.x && y >= both.y && a.drawsAt({x, y}) && b.drawsAt({x, y})) return true;
  return false;
}

}  // namespace platform
