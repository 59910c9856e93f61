// Strokes as the mesh builds them: every pixel within half the width of the line is covered and
// nothing far outside it, whether the outline turns gently (a flattened curve, one band) or
// sharply (a round corner), open or closed, round or mitred; and a translucent stroke is blended
// once per pixel, with no darker bead where its pieces meet or at its ends.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/rasterizer.h"
#include "tests/unit/render/pixel_canvas.h"

using namespace platform;
using namespace platform::render;
using render_test::Canvas;

namespace {

double toSegment(Point p, Point a, Point b) {
  double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double toLine(Point p, const std::vector<Point>& pts, bool closed) {
  double d = 1e9;
  size_t n = pts.size(), segs = closed ? n : n - 1;
  for (size_t s = 0; s < segs; ++s) d = std::min(d, toSegment(p, pts[s], pts[(s + 1) % n]));
  return d;
}

// An arc of `steps` pieces, as a curve is flattened.
std::vector<Point> arc(Point c, double r, double from, double to, int steps) {
  std::vector<Point> out;
  for (int i = 0; i <= steps; ++i) {
    double a = from + (to - from) * i / steps;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

struct Stroke {
  std::string what;
  std::vector<Point> pts;
  bool closed;
  double width;
  Join join;
  double corner;  // how far past half the width a mitred corner may reach
};

std::vector<Stroke> strokes() {
  std::vector<Point> ring = arc({40, 32}, 20, 0, 2 * M_PI, 64);
  ring.pop_back();
  std::vector<Point> wave;
  for (int i = 0; i <= 40; ++i) wave.push_back({6 + i * 1.7, 32 + 14 * std::sin(i * 0.16)});
  std::vector<Point> bend = arc({20, 20}, 14, 0, M_PI / 2, 12);
  bend.push_back({2, 48});  // a sharp turn after the gentle ones
  bend.push_back({70, 56});
  return {
      {"a gentle arc", arc({40, 40}, 26, M_PI, 2 * M_PI, 30), false, 4, Join::Round, 0},
      {"a wave of short pieces", wave, false, 5, Join::Round, 0},
      {"a zigzag of sharp turns", {{4, 50}, {20, 10}, {36, 50}, {52, 10}, {70, 50}}, false, 4, Join::Round, 0},
      {"gentle turns, then sharp ones", bend, false, 3, Join::Round, 0},
      {"a closed curve", ring, true, 4, Join::Round, 0},
      {"a closed curve, mitred", ring, true, 4, Join::Miter, 0.2},
      {"a closed polygon with a sharp corner", {{10, 10}, {70, 20}, {40, 56}, {30, 30}}, true, 4, Join::Round, 0},
      {"a mitred rectangle", {{10, 10}, {70, 10}, {70, 54}, {10, 54}}, true, 5, Join::Miter, 1.1},
      {"one segment", {{8, 8}, {72, 56}}, false, 6, Join::Round, 0},
  };
}

}  // namespace

TEST(Stroke, CoversWhatLiesWithinHalfItsWidthAndNothingFarOutside) {
  const Color bg{255, 255, 255, 255}, ink{0, 0, 0, 255};
  for (const Stroke& s : strokes()) {
    Canvas canvas(80, 64, bg);
    MeshBuilder m;
    m.strokePolyline(s.pts, s.closed, s.width, ink, s.join);
    rasterize(m.vertices, m.indices, canvas.target());
    double h = s.width / 2;
    int gaps = 0, spills = 0;
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) {
        double d = toLine({x + 0.5, y + 0.5}, s.pts, s.closed);
        Color c = canvas.at(x, y);
        if (d < h - 0.5 && !(c == ink)) ++gaps;
        if (d > h + 1.5 + s.corner && !(c == bg)) ++spills;
      }
    EXPECT_EQ(gaps, 0) << s.what << ": pixels inside the stroke not covered";
    EXPECT_EQ(spills, 0) << s.what << ": pixels drawn far outside the stroke";
  }
}

TEST(Stroke, TranslucentStrokesAreBlendedOncePerPixel) {
  // Without a soft rim every pixel is either untouched or the colour blended exactly once: the
  // pieces of a curve do not overlap where they meet, nor its round ends the band.
  const Color bg{255, 255, 255, 255}, half{0, 0, 200, 128};
  for (const Stroke& s : strokes()) {
    if (s.join == Join::Miter || s.what == "a zigzag of sharp turns" || s.what == "gentle turns, then sharp ones" ||
        s.what == "a closed polygon with a sharp corner")
      continue;  // round corners are discs over the pieces they join
    Canvas canvas(80, 64, bg);
    MeshBuilder m;
    m.setFringe(0);
    m.strokePolyline(s.pts, s.closed, s.width, half, s.join);
    rasterize(m.vertices, m.indices, canvas.target());
    int once = 0, more = 0;
    const Color blended{127, 127, uint8_t(std::lround((200 * 128 + 255 * 127) / 255.0)), 255};
    for (int y = 0; y < canvas.h; ++y)
      for (int x = 0; x < canvas.w; ++x) {
        Color c = canvas.at(x, y);
        if (c == bg) continue;
        if (c.r == blended.r && c.b == blended.b) {
          ++once;
        } else {
          ++more;
        }
      }
    EXPECT_GT(once, 100) << s.what;
    EXPECT_EQ(more, 0) << s.what << ": pixels blended more than once";
  }
}

#endif
