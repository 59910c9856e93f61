// Curves, gradients and shadows: drawn where their numbers put them, hit where they are drawn,
// and alike in the row-by-row rasterizer and SDL's own triangle routine.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"
#include "platform/render/picture.h"
#include "platform/render/sdl/software_canvas.h"

using namespace platform;
using namespace platform::render;

namespace {

struct Shading {
  std::unique_ptr<Library> library;
  std::unique_ptr<Stage> stage;
  Shading() {
    LoadResult r = loadArtworkDir(std::string(TR_SOURCE_DIR) + "/tests/scenes/shading");
    if (!r.ok()) throw std::runtime_error(r.errors.empty() ? "did not load" : r.errors.front());
    library = std::make_unique<Library>(std::move(*r.library));
    stage = std::make_unique<Stage>(*library);
    stage->showMain();
  }
};

Picture drawnByRasterizer(Stage& stage) {
  SoftwareCanvas canvas(800, 480);
  EXPECT_TRUE(canvas.ok()) << canvas.error();
  canvas.draw(stage);
  Picture p = canvas.picture();
  if (const char* dir = std::getenv("TR_RENDER_TEST_OUT"))
    writePng(p, std::string(dir) + "/shading-rasterizer.png", nullptr);
  return p;
}

// The same painter on SDL's own software renderer: every figure through SDL_RenderGeometry.
Picture drawnBySdl(Stage& stage) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  Picture p;
  if (!renderer) {
    ADD_FAILURE() << "no software renderer: " << SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return p;
  }
  {
    SdlPainter painter(renderer);
    painter.drawFrame(stage, 800, 480);
    SDL_RenderFlush(renderer);
  }
  p.width = 800;
  p.height = 480;
  p.rgba.resize(800 * 480 * 4);
  SDL_LockSurface(surface);
  for (int y = 0; y < 480; ++y)
    std::memcpy(&p.rgba[size_t(y) * 800 * 4], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, 800 * 4);
  SDL_UnlockSurface(surface);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  if (const char* dir = std::getenv("TR_RENDER_TEST_OUT")) writePng(p, std::string(dir) + "/shading-sdl.png", nullptr);
  return p;
}

int channelGap(Color a, Color b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

struct Expected {
  const char* what;
  int x, y;
  Color colour;
};

TEST(Shading, GradientsFollowTheirStopsAndTheFiguresCoordinates) {
  Shading s;
  Picture p = drawnByRasterizer(*s.stage);
  ASSERT_EQ(p.width, 800);
  const Expected cases[] = {
      {"linear, near its start", 30, 40, {242, 0, 13}},
      {"linear, half way", 120, 40, {128, 0, 128}},
      {"linear, near its end", 210, 40, {13, 0, 242}},
      {"three stops, first", 20, 100, {0, 0, 0}},
      {"three stops, the middle stop at a quarter", 70, 100, {255, 255, 255}},
      {"three stops, half way down again", 145, 100, {128, 128, 128}},
      {"three stops, last", 219, 100, {3, 3, 3}},
      {"radial, centre", 320, 80, {255, 255, 255}},
      {"radial, half the radius out", 350, 80, {128, 128, 128}},
      {"radial, near the rim", 320, 136, {17, 17, 17}},
      {"stroke gradient, start", 44, 300, {250, 5, 0}},
      {"stroke gradient, half way", 190, 320, {128, 128, 0}},
      // The clip is turned a quarter clockwise: its own x runs down the stage.
      {"turned clip, its start", 480, 352, {250, 0, 5}},
      {"turned clip, its end", 480, 448, {5, 0, 250}},
  };
  for (const Expected& c : cases)
    EXPECT_LE(channelGap(p.at(c.x, c.y), c.colour), 4)
        << c.what << " at " << c.x << "," << c.y << ": " << int(p.at(c.x, c.y).r) << " " << int(p.at(c.x, c.y).g) << " "
        << int(p.at(c.x, c.y).b);
}

TEST(Shading, CurvesAreDrawnAndHitAlongTheirOutline) {
  Shading s;
  Picture p = drawnByRasterizer(*s.stage);
  ASSERT_EQ(p.width, 800);
  const Color blue{0x20, 0x40, 0xD0}, green{0x20, 0xA0, 0x40}, white{255, 255, 255};
  // The arch's top is at y 80; its control point (500, 20) pulls it up but lies outside it.
  struct Probe {
    const char* what;
    int x, y;
    Color colour;
    bool hitsArch;
  } probes[] = {
      {"under the arch's top", 500, 86, blue, true},
      {"above its top, inside the control triangle", 500, 72, white, false},
      {"low on its left flank", 432, 134, blue, true},
      {"beside its left flank, inside the control triangle", 440, 104, white, false},
      // The cubic line bends above the chord a quarter of the way and below it three quarters.
      {"the open curve where it bends up", 456, 189, green, false},
      {"the chord under that bend", 456, 200, white, false},
      {"the open curve where it bends down", 544, 211, green, false},
  };
  for (auto& pr : probes) {
    EXPECT_LE(channelGap(p.at(pr.x, pr.y), pr.colour), 6) << pr.what;
    HitResult h = s.stage->hitTest({pr.x + 0.5, pr.y + 0.5});
    bool arch = h.drawn && h.drawn->name() == "arch";
    EXPECT_EQ(arch, pr.hitsArch) << pr.what;
  }
}

TEST(Shading, AShadowFallsSoftlyDownAndRightOfItsFigure) {
  Shading s;
  Picture p = drawnByRasterizer(*s.stage);
  ASSERT_EQ(p.width, 800);
  // The figure covers 620-720 x 40-120; its shadow 630-730 x 52-132, half black.
  EXPECT_LE(channelGap(p.at(725, 100), {128, 128, 128}), 12) << "the shadow's middle, right of the figure";
  EXPECT_LE(channelGap(p.at(690, 128), {128, 128, 128}), 12) << "the shadow's middle, below the figure";
  EXPECT_EQ(channelGap(p.at(615, 60), {255, 255, 255}), 0) << "nothing up and left";
  EXPECT_EQ(channelGap(p.at(740, 100), {255, 255, 255}), 0) << "nothing past the blur";
  EXPECT_LE(channelGap(p.at(670, 80), {0xE0, 0xA0, 0x00}), 0) << "the figure stays on top";
  // The edge fades: lighter step by step across it, and neither hard nor missing.
  int previous = 0, steps = 0;
  for (int x = 722; x <= 738; ++x) {
    int light = p.at(x, 100).r;
    EXPECT_GE(light, previous - 1) << "darker again at x " << x;
    if (light > previous + 2) ++steps;
    previous = light;
  }
  EXPECT_GE(steps, 4) << "a hard edge, not a soft one";
}

TEST(Shading, TheRasterizerAndSdlsTrianglesDrawAlike) {
  Shading s;
  Picture a = drawnByRasterizer(*s.stage);
  Picture b = drawnBySdl(*s.stage);
  ASSERT_EQ(a.width, 800);
  ASSERT_EQ(b.width, 800);
  // The two sample edges half a pixel apart, so only pixels away from every edge are compared
  // (their 3x3 block in one picture differs by no more than a gradient's step): there the
  // gradients' and shadows' colours are the same to a step or two.
  auto smooth = [&](const Picture& p, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (channelGap(p.at(x, y), p.at(x + dx, y + dy)) > 8) return false;
    return true;
  };
  int compared = 0, off = 0, worst = 0;
  for (int y = 1; y < 479; ++y)
    for (int x = 1; x < 799; ++x) {
      if (!smooth(a, x, y)) continue;
      ++compared;
      int gap = channelGap(a.at(x, y), b.at(x, y));
      if (gap > 6) ++off;
      worst = std::max(worst, gap);
    }
  EXPECT_GT(compared, 800 * 480 * 9 / 10);
  EXPECT_LT(off, compared / 500) << "pixels away from the edges that differ";
  EXPECT_LE(worst, 32);
}

}  // namespace

#else
TEST(Shading, NeedsSdl2) { GTEST_SKIP() << "built without SDL2: no pictures"; }
#endif
