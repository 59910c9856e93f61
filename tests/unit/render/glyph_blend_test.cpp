// Texts blended onto the software picture from their coverage land exactly as SDL's own tinted
// copy of the same texture would, byte for byte, wherever the blend takes the copy on; where it
// cannot (untinted, scaled, off the top-left), it draws nothing and says so.
#include <gtest/gtest.h>

#if TR_HAVE_RENDER
#include <SDL.h>

#include <cstring>
#include <memory>
#include <optional>

#include "platform/render/sdl/glyph_blend.h"

using namespace platform;
using namespace platform::render;

namespace {

struct Target {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 40, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  Target() {
    // A ground that differs in every channel from pixel to pixel, alpha included.
    auto* p = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        uint8_t* q = p + y * s->pitch + x * 4;
        q[0] = uint8_t(x * 5 + y), q[1] = uint8_t(255 - x * 3), q[2] = uint8_t(y * 11), q[3] = uint8_t(x * 7 + 1);
      }
  }
  ~Target() {
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
  }
  bool same(const Target& o) const { return std::memcmp(s->pixels, o.s->pixels, size_t(s->pitch) * size_t(s->h)) == 0; }
};

// White glyphs whose coverage takes every value from 0 to 255.
SDL_Surface* glyphs(bool white = true) {
  SDL_Surface* g = SDL_CreateRGBSurfaceWithFormat(0, 40, 12, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < g->h; ++y)
    for (int x = 0; x < g->w; ++x) {
      uint32_t a = x < 3 || y == 11 ? 0 : uint32_t(x * 6 + y * 23) & 255u;  // empty margins too
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + y * g->pitch)[x] =
          a << 24 | (white ? 0xFFFFFFu : 0xFF8000u);
    }
  return g;
}

}  // namespace

TEST(GlyphBlend, LandsAsSdlsTintedCopy) {
  struct Case {
    const char* what;
    Color tint;
    float x, y;
    std::optional<SDL_Rect> clip;
  };
  const Case cases[] = {
      {"dark text at a whole pixel", {30, 36, 48, 255}, 10, 4, {}},
      {"light text at half pixels", {244, 241, 232, 255}, 20.5f, 7.5f, {}},
      {"translucent, corner just below a pixel", {232, 192, 64, 200}, 3.99f, 0.01f, {}},
      {"black, faint", {0, 0, 0, 9}, 0, 0, {}},
      {"over the right and bottom edges", {17, 200, 99, 254}, 70.3f, 33.6f, {}},
      {"inside a mask's rectangle", {255, 0, 128, 255}, 12, 10, SDL_Rect{18, 12, 20, 6}},
      {"white, translucent", {255, 255, 255, 100}, 30, 20, {}},
  };
  SDL_Surface* g = glyphs();
  std::unique_ptr<TextCache::Coverage> coverage = TextCache::coverageOf(g);
  ASSERT_TRUE(coverage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target bySdl, byCoverage;
    SDL_Texture* t = SDL_CreateTextureFromSurface(bySdl.r, g);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
    SDL_SetTextureAlphaMod(t, c.tint.a);
    SDL_FRect dst{c.x, c.y, float(g->w), float(g->h)};
    if (c.clip) SDL_RenderSetClipRect(bySdl.r, &*c.clip);
    SDL_RenderCopyF(bySdl.r, t, nullptr, &dst);
    SDL_RenderFlush(bySdl.r);
    SDL_DestroyTexture(t);
    TextCache::Texture tex{nullptr, g->w, g->h, coverage.get()};
    ASSERT_TRUE(blendGlyphs(byCoverage.s, tex, dst, c.clip ? &*c.clip : nullptr, c.tint));
    EXPECT_TRUE(bySdl.same(byCoverage));
    EXPECT_FALSE(Target().same(byCoverage));  // something was drawn
  }
  SDL_FreeSurface(g);
}

TEST(GlyphBlend, LeavesToSdlWhatItWouldDrawOtherwise) {
  SDL_Surface* g = glyphs();
  std::unique_ptr<TextCache::Coverage> coverage = TextCache::coverageOf(g);
  ASSERT_TRUE(coverage);
  TextCache::Texture tex{nullptr, g->w, g->h, coverage.get()};
  struct Case {
    const char* what;
    Color tint;
    SDL_FRect dst;
  };
  const Case cases[] = {
      {"untinted", {255, 255, 255, 255}, {10, 10, 40, 12}},
      {"left of the picture", {30, 36, 48, 255}, {-0.5f, 10, 40, 12}},
      {"above the picture", {30, 36, 48, 255}, {10, -3, 40, 12}},
      {"scaled", {30, 36, 48, 255}, {10, 10, 60, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target t;
    EXPECT_FALSE(blendGlyphs(t.s, tex, c.dst, nullptr, c.tint));
    EXPECT_TRUE(Target().same(t));
  }
  SDL_FreeSurface(g);
  // Letters that are not plain white keep SDL's blitter.
  SDL_Surface* orange = glyphs(false);
  EXPECT_FALSE(TextCache::coverageOf(orange));
  SDL_FreeSurface(orange);
}
#endif
