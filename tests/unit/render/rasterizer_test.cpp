// The software rasterizer on its own: exact source-over, translucent figures blended once per
// pixel (no seam where their triangles or bands meet), a soft rim drawn as one quad close to
// the same rim drawn triangle by triangle, figures painted again from their kept rows, and a box
// that limits what is painted.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/rasterizer.h"
#include "tests/unit/render/pixel_canvas.h"

using namespace platform;
using namespace platform::render;
using render_test::Canvas;

namespace {

uint8_t exactOver(int src, int dst, int a) { return uint8_t(std::lround((src * a + dst * (255 - a)) / 255.0)); }

}  // namespace

TEST(Rasterizer, SourceOverIsExactlyRounded) {
  struct Case {
    Color src, dst;
  };
  const Case cases[] = {
      {{255, 0, 0, 128}, {0, 0, 255, 255}},      {{10, 200, 30, 1}, {250, 5, 128, 255}},
      {{0, 0, 0, 254}, {255, 255, 255, 255}},    {{255, 255, 255, 77}, {0, 0, 0, 255}},
      {{123, 45, 67, 200}, {89, 10, 240, 0}},  // over a transparent pixel, alpha grows
      {{17, 34, 51, 255}, {200, 200, 200, 255}},
  };
  for (const Case& c : cases) {
    Canvas canvas(8, 8, c.dst);
    MeshBuilder m;
    m.fillRect({0, 0, 8, 8}, c.src);
    rasterize(m.vertices, m.indices, canvas.target());
    Color got = canvas.at(3, 5);
    EXPECT_EQ(got.r, exactOver(c.src.r, c.dst.r, c.src.a)) << int(c.src.a);
    EXPECT_EQ(got.g, exactOver(c.src.g, c.dst.g, c.src.a)) << int(c.src.a);
    EXPECT_EQ(got.b, exactOver(c.src.b, c.dst.b, c.src.a)) << int(c.src.a);
    EXPECT_EQ(got.a, exactOver(255, c.dst.a, c.src.a)) << int(c.src.a);
  }
}

TEST(Rasterizer, TranslucentFiguresAreBlendedOncePerPixel) {
  // A rectangle, two rectangles side by side, and a convex figure cut into bands: every pixel
  // inside shows the colour blended once, none of them twice where pieces meet.
  const Color white{255, 255, 255, 255}, half{0, 0, 200, 128};
  Canvas canvas(60, 40, white);
  MeshBuilder m;
  m.setFringe(0);
  m.fillRect({2, 2, 12, 30}, half);
  m.fillRect({20, 2, 8, 30}, half);
  m.fillRect({28, 2, 8, 30}, half);
  m.fillPolygon({{40, 2}, {58, 10}, {55, 35}, {42, 30}}, half);
  rasterize(m.vertices, m.indices, canvas.target());
  const Color once{exactOver(0, 255, 128), exactOver(0, 255, 128), exactOver(200, 255, 128), 255};
  int inside = 0;
  for (int y = 0; y < canvas.h; ++y)
    for (int x = 0; x < canvas.w; ++x) {
      Color c = canvas.at(x, y);
      if (c == white) continue;
      ++inside;
      ASSERT_EQ(c, once) << "pixel " << x << "," << y << " blended more than once";
    }
  // 12x30 + 16x30, and the quadrilateral's area give or take its edge pixels.
  EXPECT_GT(inside, 840 + 300);
  EXPECT_LT(inside, 840 + 420);
  // The shared edge at x = 28 is neither left out nor drawn twice.
  EXPECT_EQ(canvas.at(27, 10), once);
  EXPECT_EQ(canvas.at(28, 10), once);
}

TEST(Rasterizer, AnEdgeThroughPixelCentresGivesEachPixelToOneSide) {
  // Triangles of two colours (so that no pair is painted as one band) whose shared edges pass
  // exactly through pixel centres: a half-pixel column, a half-pixel row and a 45-degree diagonal
  // from a corner on the pixel grid. Such a pixel belongs to one of the two, never to both (a
  // soft shadow's mitred corner showed a dark seam where it was blended twice).
  const Color white{255, 255, 255, 255}, blue{0, 0, 200, 128}, red{200, 0, 0, 128};
  struct Pair {
    Vertex a, b, c, d;  // the triangles (a b c) in blue and (a c d) in red
  };
  auto v = [](float x, float y) { return Vertex{x, y, {}, 0, 0}; };
  const Pair pairs[] = {
      {v(8.5f, 2.5f), v(2.5f, 8.5f), v(8.5f, 14.5f), v(14.5f, 8.5f)},        // sharing the column x = 8.5
      {v(36.5f, 16.5f), v(42.5f, 11.5f), v(48.5f, 16.5f), v(42.5f, 21.5f)},  // sharing the row y = 16.5
      {v(20, 2), v(32, 2), v(32, 14), v(20, 14)},                            // sharing the diagonal
  };
  Canvas canvas(52, 24, white);
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  for (const Pair& p : pairs)
    for (auto [x, colour] : {std::pair{p.a, blue}, {p.b, blue}, {p.c, blue}, {p.a, red}, {p.c, red}, {p.d, red}}) {
      x.color = colour;
      indices.push_back(int(vertices.size()));
      vertices.push_back(x);
    }
  rasterize(vertices, indices, canvas.target());
  auto once = [](Color c) {
    return Color{exactOver(c.r, 255, 128), exactOver(c.g, 255, 128), exactOver(c.b, 255, 128), 255};
  };
  for (int y = 0; y < canvas.h; ++y)
    for (int x = 0; x < canvas.w; ++x) {
      Color c = canvas.at(x, y);
      ASSERT_TRUE(c == white || c == once(blue) || c == once(red)) << "pixel " << x << "," << y << " blended twice";
    }
  EXPECT_NE(canvas.at(8, 8), white);    // on the shared column
  EXPECT_NE(canvas.at(42, 16), white);  // on the shared row
  EXPECT_NE(canvas.at(24, 6), white);   // on the diagonal
}

TEST(Rasterizer, SoftRimAsQuadsMatchesItsTriangles) {
  // The same mesh drawn in one call (rim pieces as quads) and one triangle at a time.
  const Color bg{250, 250, 250, 255}, ink{20, 90, 160, 255};
  MeshBuilder m;
  std::vector<Point> blob;
  for (int i = 0; i < 24; ++i) {
    double a = 2 * M_PI * i / 24, r = 20 + 6 * std::sin(3 * a);
    blob.push_back({40 + r * std::cos(a), 32 + r * std::sin(a)});
  }
  m.fillPolygon(blob, ink);
  m.fillPolygon({{5, 5}, {30, 9}, {12, 20}}, {200, 30, 30, 255});  // sharp corners
  Canvas together(80, 64, bg), apart(80, 64, bg);
  rasterize(m.vertices, m.indices, together.target());
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
    rasterize(m.vertices, {m.indices[i], m.indices[i + 1], m.indices[i + 2]}, apart.target());
  int differing = 0, rim = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 80; ++x) {
      Color a = together.at(x, y), b = apart.at(x, y);
      if (!(b == bg) && !(b == ink)) ++rim;
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      EXPECT_LE(d, 24) << "pixel " << x << "," << y;
      if (d > 0) ++differing;
    }
  EXPECT_GT(rim, 100);  // there is a soft rim to compare
  // Drawn apart, the rims' triangles blend their shared diagonal twice; together they do not.
  EXPECT_LT(differing, rim);
  // Deep inside and far outside nothing changes.
  EXPECT_EQ(together.at(40, 32), ink);
  EXPECT_EQ(together.at(78, 62), bg);
}

TEST(Rasterizer, FiguresPaintedFromTheirKeptRowsGiveTheSameBytes) {
  // Three figures (an opaque rectangle, a translucent soft-rimmed blob, a triangle whose colour
  // varies across it) with loose triangles between them, which belong to no figure.
  MeshBuilder m;
  std::vector<BatchFigure> figures;
  auto figure = [&](auto draw) {
    size_t first = m.indices.size();
    draw();
    figures.push_back({first, m.indices.size(), nullptr});
  };
  figure([&] { m.fillRect({4, 6, 50, 30}, {30, 120, 40, 255}); });
  m.fillPolygon({{10, 50}, {70, 44}, {40, 60}}, {200, 200, 20, 255});  // between figures
  figure([&] {
    std::vector<Point> blob;
    for (int i = 0; i < 16; ++i)
      blob.push_back({40 + 22 * std::cos(2 * M_PI * i / 16), 30 + 16 * std::sin(2 * M_PI * i / 16)});
    m.fillPolygon(blob, {180, 30, 90, 160});
  });
  figure([&] {
    int base = int(m.vertices.size());
    m.vertices.push_back({60, 2, {255, 0, 0, 255}, 0, 0});
    m.vertices.push_back({78, 40, {0, 255, 0, 200}, 0, 0});
    m.vertices.push_back({50, 60, {0, 0, 255, 255}, 0, 0});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  });
  m.fillRect({0, 58, 80, 4}, {10, 10, 10, 255});  // after the last figure
  const Color bg{240, 240, 230, 255};
  std::vector<std::shared_ptr<FigureRows>> kept;
  for (auto& f : figures) {
    kept.push_back(newFigureRows());
    f.rows = kept.back().get();
  }
  struct Case {
    const char* what;
    int w, h;
  };
  // The rows are worked out on the first drawing and painted from on the second; a picture of
  // another size works them out again (painted from, rows of the larger one would run past it).
  const Case cases[] = {{"working the rows out", 80, 64},
                        {"painting from them", 80, 64},
                        {"a smaller picture", 60, 40},
                        {"painting from those", 60, 40},
                        {"the larger again", 80, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas plain(c.w, c.h, bg), fromRows(c.w, c.h, bg);
    rasterize(m.vertices, m.indices, plain.target());
    rasterize(m.vertices, m.indices, fromRows.target(), figures);
    ASSERT_EQ(plain.px, fromRows.px);
    EXPECT_NE(plain.at(20, 20), bg);  // there is something drawn to compare
  }
}

TEST(Rasterizer, ABoxLimitsWhatIsPaintedNotWhatIsKept) {
  // A gradient triangle (its colour varies along the rows), a soft-rimmed disc and a band,
  // painted within a box that cuts through all three: outside the box nothing changes, inside
  // it the pixels are those of a whole drawing; the rows kept then paint the whole figures.
  MeshBuilder m;
  std::vector<BatchFigure> figures;
  int base = int(m.vertices.size());
  m.vertices.push_back({4, 4, {255, 0, 0, 255}, 0, 0});
  m.vertices.push_back({70, 10, {0, 255, 0, 120}, 0, 0});
  m.vertices.push_back({20, 56, {0, 0, 255, 255}, 0, 0});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  figures.push_back({0, m.indices.size(), nullptr});
  size_t first = m.indices.size();
  std::vector<Point> disc;
  for (int i = 0; i < 20; ++i)
    disc.push_back({50 + 14 * std::cos(2 * M_PI * i / 20), 36 + 14 * std::sin(2 * M_PI * i / 20)});
  m.fillPolygon(disc, {250, 200, 0, 200});
  m.fillRect({0, 20, 80, 6}, {20, 20, 20, 255});
  figures.push_back({first, m.indices.size(), nullptr});
  std::vector<std::shared_ptr<FigureRows>> kept{newFigureRows(), newFigureRows()};
  figures[0].rows = kept[0].get();
  figures[1].rows = kept[1].get();
  const Color bg{240, 240, 230, 255};
  Canvas whole(80, 64, bg);
  rasterize(m.vertices, m.indices, whole.target());
  const PixelBox box{13, 9, 47, 41};
  for (const char* what : {"working the rows out", "painting from them"}) {
    SCOPED_TRACE(what);
    Canvas part(80, 64, bg);
    rasterize(m.vertices, m.indices, part.target(), figures, box);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 80; ++x) {
        bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
        ASSERT_EQ(part.at(x, y), in ? whole.at(x, y) : bg) << "pixel " << x << "," << y;
      }
  }
  Canvas again(80, 64, bg);
  rasterize(m.vertices, m.indices, again.target(), figures);
  EXPECT_EQ(again.px, whole.px);
  EXPECT_NE(whole.at(60, 12), bg);  // the triangle reaches out of the box
}

#endif
