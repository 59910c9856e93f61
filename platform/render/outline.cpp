/*
 * Builds a figure's points in its own units from its box or point list and maps them through the
 * matrix last, so the matrix's scale decides only how finely curves are cut.
 */
#include "platform/render/outline.h"

#include <cmath>

namespace platform::render {

// The root of the determinant's size, so a mirrored matrix still gives a positive scale: axes
// scaled by 2 and 8 give 4.
double scaleOf(const Matrix& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

bool axisAligned(const Matrix& m) { return std::fabs(m.b) < 1e-9 && std::fabs(m.c) < 1e-9 && m.a > 0 && m.d > 0; }

namespace {
// A radius of 10 pixels gives 9 + 8 = 17 pieces; tiny curves still get 12 and huge ones stop at
// 160.
int segmentsFor(double pixelRadius) { return std::clamp(int(std::ceil(pixelRadius * 0.9)) + 8, 12, 160); }

// Pushes n + 1 points, both ends included.
void arc(std::vector<Point>& out, Point c, double rx, double ry, double from, double to, int n) {
  for (int i = 0; i <= n; ++i) {
    double a = from + (to - from) * i / n;
    out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
}
}  // namespace

std::vector<Point> outline(const Shape& s, const Matrix& m) {
  std::vector<Point> local;
  const Rect& b = s.box;
  double px = scaleOf(m);
  switch (s.kind) {
    case ShapeKind::Rect:
    case ShapeKind::Text:
      local = {{b.x, b.y}, {b.right(), b.y}, {b.right(), b.bottom()}, {b.x, b.bottom()}};
      break;
    case ShapeKind::RoundRect: {
      double r = std::min({s.radius, b.w / 2, b.h / 2});
      if (r <= 0) {
        local = {{b.x, b.y}, {b.right(), b.y}, {b.right(), b.bottom()}, {b.x, b.bottom()}};
        break;
      }
      // Each corner takes a quarter of a full circle's pieces, but at least 3.
      int n = std::max(3, segmentsFor(r * px) / 4);
      arc(local, {b.right() - r, b.y + r}, r, r, -M_PI / 2, 0, n);
      arc(local, {b.right() - r, b.bottom() - r}, r, r, 0, M_PI / 2, n);
      arc(local, {b.x + r, b.bottom() - r}, r, r, M_PI / 2, M_PI, n);
      arc(local, {b.x + r, b.y + r}, r, r, M_PI, 3 * M_PI / 2, n);
      break;
    }
    case ShapeKind::Ellipse: {
      int n = segmentsFor(std::max(b.w, b.h) / 2 * px);
      // Stops one step short of the full turn, so the first point is not repeated: n = 12 gives 12
      // points from 0 to 330 degrees.
      arc(local, b.centre(), b.w / 2, b.h / 2, 0, 2 * M_PI * (n - 1) / n, n - 1);
      break;
    }
    case ShapeKind::Polygon:
    case ShapeKind::Line:
      local = s.points;
      break;
  }
  for (auto& p : local) p = m.apply(p);
  return local;
}

}  // namespace platform::render
