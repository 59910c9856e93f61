/*
 * Answers what the artwork data is asked at run time: the colour of a gradient at a point, whether
 * a shape covers a point, where a keyframed item stands at a frame, and lookups by name or label.
 * Shapes are tested in their own coordinates, a stroke reaching half its width beyond the outline.
 * Only Library's two maps change here, filled by the add functions and read by the find functions.
 */
#include "platform/display/symbol.h"

#include <cmath>

namespace platform {

namespace {
// Projects p onto the line and clamps to the ends. For p (5,3) and the segment (0,0) to (4,0), t
// is 20/16, clamped to 1, so the distance is measured to (4,0): about 3.16. A segment of no length
// measures to a.
double distanceToSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

// Even-odd rule: each edge crossed to the right of p flips the answer.
bool insidePolygon(Point p, const std::vector<Point>& pts) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    // One end must be above p.y and the other not, so a corner shared by two edges is not counted
    // twice, and a level edge is skipped before its zero height could be a divisor.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      in = !in;
  }
  return in;
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }
}  // namespace

Color Gradient::at(Point p) const {
  // The front() and back() calls below need at least one stop.
  if (stops.empty()) return {};
  double t;
  if (radial) {
    t = radius > 0 ? std::hypot(p.x - centre.x, p.y - centre.y) / radius : 1;
  } else {
    double dx = to.x - from.x, dy = to.y - from.y, len2 = dx * dx + dy * dy;
    t = len2 > 0 ? ((p.x - from.x) * dx + (p.y - from.y) * dy) / len2 : 0;
  }
  if (t <= stops.front().offset) return stops.front().color;
  if (t >= stops.back().offset) return stops.back().color;
  // Here t lies strictly between the first and last offsets, so the search ends on a stop with one
  // before it. Stops must be in rising order of offset.
  size_t i = 1;
  while (i + 1 < stops.size() && stops[i].offset < t) ++i;
  const GradientStop &a = stops[i - 1], &b = stops[i];
  // Stops at 0.2 and 0.6 with t 0.3 give k 0.25, so a channel going from 100 to 200 becomes 125.
  double k = b.offset > a.offset ? (t - a.offset) / (b.offset - a.offset) : 1;
  auto mix = [k](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * k)); };
  return {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)};
}

Rect Shape::bounds() const {
  Rect r;
  if (kind == ShapeKind::Polygon || kind == ShapeKind::Line) {
    if (points.empty()) return {};
    double l = points[0].x, t = points[0].y, rr = l, bb = t;
    for (auto& q : points) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    r = {l, t, rr - l, bb - t};
  } else {
    r = box;
  }
  double grow = stroke ? strokeWidth / 2 : 0;
  // A line without a stroke width still gets half a unit each side, the same minimum that
  // contains() uses.
  if (kind == ShapeKind::Line && grow == 0) grow = 0.5;
  return {r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow};
}

bool Shape::contains(Point p) const {
  double half = stroke ? strokeWidth / 2 : 0;
  switch (kind) {
    case ShapeKind::Rect:
    case ShapeKind::Text:
      return p.x >= box.x - half && p.x <= box.right() + half && p.y >= box.y - half && p.y <= box.bottom() + half;
    case ShapeKind::RoundRect: {
      if (!Rect{box.x - half, box.y - half, box.w + 2 * half, box.h + 2 * half}.contains(p)) return false;
      // The radius is held to half the shorter side. The point is then measured from the nearest
      // spot of the inner box left after taking r off each side. In a 100 by 40 box at the origin
      // with radius 30 and no stroke, r is 20; (5,5) is measured from (20,20), and 450 > 400 puts
      // it outside.
      double r = std::min({radius, box.w / 2, box.h / 2});
      double cx = std::clamp(p.x, box.x + r, box.right() - r);
      double cy = std::clamp(p.y, box.y + r, box.bottom() - r);
      double dx = p.x - cx, dy = p.y - cy;
      return dx * dx + dy * dy <= (r + half) * (r + half);
    }
    case ShapeKind::Ellipse: {
      double rx = box.w / 2 + half, ry = box.h / 2 + half;
      // Also keeps the divisions below from dividing by zero.
      if (rx <= 0 || ry <= 0) return false;
      double dx = (p.x - (box.x + box.w / 2)) / rx, dy = (p.y - (box.y + box.h / 2)) / ry;
      return dx * dx + dy * dy <= 1;
    }
    case ShapeKind::Polygon: {
      if (points.size() < 3) return false;
      if (fill && insidePolygon(p, points)) return true;
      // With neither fill nor stroke the inside still counts; with a stroke alone only the band
      // along the edges does, including the closing edge from last point to first.
      if (!stroke) return insidePolygon(p, points);
      for (size_t i = 0; i < points.size(); ++i)
        if (distanceToSegment(p, points[i], points[(i + 1) % points.size()]) <= half) return true;
      return false;
    }
    case ShapeKind::Line: {
      double w = std::max(half, 0.5);
      for (size_t i = 1; i < points.size(); ++i)
        if (distanceToSegment(p, points[i - 1], points[i]) <= w) return true;
      return false;
    }
  }
  return false;
}

Transform Item::transformAt(int f) const {
  if (keys.empty()) return {};
  // A frame before the first key takes the first key's transform.
  const Keyframe* before = &keys.front();
  const Keyframe* after = nullptr;
  // Relies on keys sorted by frame: the last one at or before f wins, and `after` stays null past
  // the final key.
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].frame <= f) {
      before = &keys[i];
      after = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
    }
  }
  if (!before->tween || !after || f <= before->frame) return before->t;
  // Keys at frames 10 and 20 with x from 0 to 50: frame 13 gives t 0.3 and x 15.
  double t = double(f - before->frame) / double(after->frame - before->frame);
  Transform out = before->t;
  out.x = lerp(before->t.x, after->t.x, t);
  out.y = lerp(before->t.y, after->t.y, t);
  out.scaleX = lerp(before->t.scaleX, after->t.scaleX, t);
  out.scaleY = lerp(before->t.scaleY, after->t.scaleY, t);
  out.rotation = lerp(before->t.rotation, after->t.rotation, t);
  out.alpha = lerp(before->t.alpha, after->t.alpha, t);
  return out;
}

std::optional<int> Symbol::frameOf(const std::string& label) const {
  for (auto& l : labels)
    if (l.name == label) return l.frame;
  return std::nullopt;
}

// The last listed match wins, so labels must be in frame order; before the first label the result
// is empty.
std::string Symbol::labelAt(int f) const {
  std::string found;
  for (auto& l : labels)
    if (l.frame <= f) found = l.name;
  return found;
}

bool Symbol::stopsAt(int f) const {
  for (int s : stopFrames)
    if (s == f) return true;
  return false;
}

const Symbol* Library::find(const std::string& name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

const SoundDef* Library::findSound(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

// A symbol with a name already present replaces the earlier one.
void Library::add(Symbol s) {
  std::string n = s.name;
  symbols_[n] = std::move(s);
}

void Library::addSound(SoundDef s) {
  std::string n = s.name;
  sounds_[n] = std::move(s);
}

}  // namespace platform
