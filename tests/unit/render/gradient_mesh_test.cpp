// Gradients painted on a figure's triangles: every pixel inside shows the gradient's colour at its
// centre (a hard stop included, no speck of what lies under the figure between its pieces), and a
// linear gradient cuts the figure only along the lines of its stops.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/rasterizer.h"
#include "tests/unit/render/pixel_canvas.h"

using namespace platform;
using namespace platform::render;
using render_test::Canvas;

namespace {

// A figure with corners at many heights, so that its bands and its rim meet along long edges.
std::vector<Point> figure() {
  std::vector<Point> pts;
  for (int i = 0; i < 9; ++i) {
    double a = 2 * M_PI * i / 9 + 0.2;
    pts.push_back({60.3 + 52.7 * std::cos(a), 40.1 + 36.9 * std::sin(a)});
  }
  return pts;
}

double toEdge(Point p, const std::vector<Point>& pts) {
  double d = 1e9;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Point a = pts[j], b = pts[i];
    double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0);
    d = std::min(d, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  return d;
}

Gradient linear(Point from, Point to, std::vector<GradientStop> stops) {
  Gradient g;
  g.from = from;
  g.to = to;
  g.stops = std::move(stops);
  return g;
}

struct Case {
  std::string what;
  Gradient g;
  int tolerance;  // levels a pixel may miss the gradient by: the rounding of its corners and of the blend
};

std::vector<Case> cases() {
  const Color dark{20, 30, 60, 255}, light{230, 200, 120, 255}, red{200, 30, 20, 255}, clear{90, 160, 220, 0};
  Gradient radial;
  radial.radial = true;
  radial.centre = {48.2, 33.7};
  radial.radius = 50.3;
  radial.stops = {{0, light}, {0.4, red}, {1, dark}};
  return {
      {"two stops across", linear({9.7, 5.3}, {111.3, 70.9}, {{0, dark}, {1, light}}), 2},
      {"a bend at 0.6", linear({10.1, 3.2}, {13.4, 77.7}, {{0, light}, {0.6, red}, {1, dark}}), 2},
      {"a hard stop", linear({7.7, 10.2}, {113.1, 60.4}, {{0, dark}, {0.47, dark}, {0.47, light}, {1, red}}), 2},
      {"stops inside, one colour beyond", linear({30.3, 0}, {90.6, 0}, {{0.2, red}, {0.8, light}}), 2},
      {"fading to clear", linear({0, 3.3}, {0, 77.9}, {{0, dark}, {0.5, red}, {1, clear}}), 2},
      {"radial", radial, 3},
  };
}

Color over(Color src, Color dst) {
  auto mix = [&](int s, int d) { return uint8_t(std::lround((s * src.a + d * (255 - src.a)) / 255.0)); };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), 255};
}

}  // namespace

TEST(GradientMesh, EveryPixelInsideShowsTheGradientsColour) {
  const Color bg{255, 0, 255, 255};  // a colour no gradient here has: a crack would show it
  const Matrix identity;
  for (const Case& c : cases()) {
    Canvas canvas(120, 80, bg);
    MeshBuilder m;
    m.fillPolygon(figure(), {255, 255, 255, 255});
    m.paintGradient(0, c.g, identity, 1);
    rasterize(m.vertices, m.indices, canvas.target());
    int worst = 0, checked = 0;
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) {
        Point p{x + 0.5, y + 0.5};
        // Inside the figure, away from its soft rim.
        int positive = 0, negative = 0;
        const std::vector<Point> pts = figure();
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
          double side = (pts[i].x - pts[j].x) * (p.y - pts[j].y) - (pts[i].y - pts[j].y) * (p.x - pts[j].x);
          (side > 0 ? positive : negative)++;
        }
        bool inside = positive == 0 || negative == 0;
        if (!inside || toEdge(p, pts) < 1.5) continue;
        ++checked;
        Color want = over(c.g.at(p), bg), got = canvas.at(x, y);
        int d = std::max({std::abs(want.r - got.r), std::abs(want.g - got.g), std::abs(want.b - got.b)});
        worst = std::max(worst, d);
        EXPECT_LE(d, c.tolerance) << c.what << ": pixel " << x << "," << y;
        if (d > c.tolerance) break;
      }
    EXPECT_GT(checked, 4000) << c.what;
  }
}

TEST(GradientMesh, ALinearGradientCutsOnlyAlongItsStops) {
  // With every stop outside the figure, or none but the two ends beyond it, its triangles stay
  // as they were; a stop across it cuts each triangle it crosses into at most three.
  const Color a{20, 30, 60, 255}, b{230, 200, 120, 255}, mid{200, 30, 20, 255};
  const Matrix identity;
  struct Cut {
    std::string what;
    Gradient g;
    bool same;
  };
  const Cut cuts[] = {
      {"its ends beyond the figure", linear({0, -20}, {0, 100}, {{0, a}, {1, b}}), true},
      {"stops before and after it", linear({0, 0}, {0, 80}, {{0.0, a}, {0.02, b}, {0.98, mid}, {1, a}}), true},
      {"a stop across it", linear({0, 0}, {0, 80}, {{0, a}, {0.25, mid}, {1, b}}), false},
  };
  std::vector<Point> pts = figure();
  for (auto& p : pts) p.y = 20 + (p.y - 40.1) * 0.25;  // y from about 11 to 29, rim included 10 to 30
  for (const Cut& c : cuts) {
    MeshBuilder m;
    m.fillPolygon(pts, {255, 255, 255, 255});
    size_t before = m.indices.size();
    m.paintGradient(0, c.g, identity, 1);
    if (c.same) {
      EXPECT_EQ(m.indices.size(), before) << c.what;
    } else {
      EXPECT_GT(m.indices.size(), before) << c.what;
      EXPECT_LE(m.indices.size(), before * 3) << c.what;
    }
  }
}

#endif
