/*
 * Tests whether two clips touch, by their world boxes alone or by sampling points where the boxes
 * overlap. For sampling, a clip's tree is flattened once into parts, each with its own inverse
 * matrix, and later samples reuse them. Where the walk meets a masked clip, the parts are given up
 * and every sample goes to Clip::drawsAt().
 */
#include "platform/display/overlap.h"

#include <cmath>
#include <limits>
#include <vector>

namespace platform {

bool overlapsBounds(const Clip& a, const Clip& b) { return a.worldBounds().intersects(b.worldBounds()); }

namespace {
using Part = DrawnShapes::Part;

// The parts under `c` in drawing order, as Clip::drawsAt finds them. False when a mask is met:
// a mask admits by its own shapes, and the caller then asks the clip itself.
bool collectParts(const Clip& c, const Matrix& m, std::vector<Part>& out) {
  // Hidden clips and clips that serve as masks add no parts, but the list still stands for the
  // whole clip, hence true.
  if (!c.visible() || c.isMask()) return true;
  if (c.mask()) return false;
  Matrix inv = m.inverse();
  auto add = [&](Part p, Rect local) {
    p.toLocal = inv;
    Rect r = local.empty() ? Rect{} : m.applyBounds(local);
    const double inf = std::numeric_limits<double>::infinity();
    p.reach = r.empty() ? Rect{-inf / 2, -inf / 2, inf, inf} : Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    out.push_back(p);
  };
  if (auto* s = c.shape()) add(Part{s, nullptr, nullptr, {}, {}}, s->bounds());
  if (auto* t = c.text()) add(Part{nullptr, t, nullptr, {}, {}}, t->box);
  if (!c.graphics().segments().empty()) add(Part{nullptr, nullptr, &c.graphics(), {}, {}}, c.graphics().bounds());
  for (auto& ch : c.children())
    if (!collectParts(*ch, m * ch->localMatrix(), out)) return false;
  return true;
}
}  // namespace

// The box is taken here but the parts only at the first sample, so a clip that moved in between
// would mix two placements.
DrawnShapes::DrawnShapes(const Clip& c) : clip_(c), bounds_(c.worldBounds()) {}

void DrawnShapes::collect() const {
  parts_.reserve(8);
  // On false, parts_ may hold only the part of the tree walked before the mask; drawsAt() then
  // leaves it unread.
  exact_ = collectParts(clip_, clip_.worldMatrix(), parts_);
  collected_ = true;
}

bool DrawnShapes::drawsAt(Point p) const {
  if (!collected_) collect();
  if (!exact_) return clip_.drawsAt(p);
  for (auto& part : parts_) {
    if (!part.reach.contains(p)) continue;
    Point local = part.toLocal.apply(p);
    if (part.shape && part.shape->contains(local)) return true;
    if (part.text && part.text->box.contains(local)) return true;
    if (part.lines && part.lines->contains(local)) return true;
  }
  return false;
}

bool overlapsShapes(const DrawnShapes& a, const DrawnShapes& b) {
  // A shared box from x 3.7 to 5.1 starts at 3.5, which the check inside the loop drops, and is
  // then sampled at 4.5 alone.
  Rect both = a.bounds().intersection(b.bounds());
  if (both.empty()) return false;
  // Pixel centres, as a rasteriser would sample them.
  for (double y = std::floor(both.y) + 0.5; y < both.bottom(); y += 1)
    for (double x = std::floor(both.x) + 0.5; x < both.right(); x += 1)
      if (x >= both.x && y >= both.y && a.drawsAt({x, y}) && b.drawsAt({x, y})) return true;
  return false;
}

bool overlapsShapes(const Clip& a, const Clip& b) { return overlapsShapes(DrawnShapes(a), DrawnShapes(b)); }

}  // namespace platform
