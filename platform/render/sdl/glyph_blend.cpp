/*
 * Blends one text's coverage into a locked surface on the CPU. Inputs it does not handle are
 * turned away first, with the target untouched, so that the caller can fall back to SDL; then the
 * text's box is clipped, the tint is tabulated by coverage, and the rows are walked.
 */
#include "platform/render/sdl/glyph_blend.h"

#include <algorithm>

namespace platform::render {

bool blendGlyphs(SDL_Surface* target, const TextCache::Texture& tex, const SDL_FRect& dst, const SDL_Rect* clip,
                 Color tint) {
  if (!tex.coverage || !target || target->format->format != SDL_PIXELFORMAT_RGBA32) return false;
  if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) return false;
  if (!(dst.x >= 0 && dst.y >= 0) || dst.w != float(tex.w) || dst.h != float(tex.h)) return false;
  // SDL places an unscaled copy at the whole pixel its corner lies in.
  const int x0 = int(dst.x), y0 = int(dst.y);
  SDL_Rect area{0, 0, target->w, target->h}, box{x0, y0, tex.w, tex.h}, out;
  if (clip && !SDL_IntersectRect(&area, clip, &area)) return true;
  // A text wholly clipped away counts as done, so the caller does not try SDL as well.
  if (!SDL_IntersectRect(&box, &area, &out)) return true;
  // The tinted glyph colour at each coverage, premultiplied, as SDL's blend takes it.
  uint8_t sa[256], sr[256], sg[256], sb[256];
  // Each division truncates: at coverage 128 a tint of red 200 and alpha 128 gives A = 64 and R =
  // 50.
  for (unsigned a = 0; a < 256; ++a) {
    unsigned A = a * tint.a / 255, R = tint.r, G = tint.g, B = tint.b;
    if (A < 255) {
      R = R * A / 255;
      G = G * A / 255;
      B = B * A / 255;
    }
    sa[a] = uint8_t(A);
    sr[a] = uint8_t(R);
    sg[a] = uint8_t(G);
    sb[a] = uint8_t(B);
  }
  if (SDL_LockSurface(target) != 0) return false;
  const TextCache::Coverage& c = *tex.coverage;
  for (int y = out.y; y < out.y + out.h; ++y) {
    const size_t ty = size_t(y - y0);
    const auto [first, last] = c.columns[ty];
    // The row's last column is inclusive, hence the - 1 on the clip's excluded right side.
    const int xa = std::max(x0 + first, out.x), xb = std::min(x0 + last, out.x + out.w - 1);
    const uint8_t* cov = &c.alpha[ty * size_t(tex.w)];
    uint8_t* row = static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch);
    for (int x = xa; x <= xb; ++x) {
      const unsigned a = cov[x - x0];
      if (!a) continue;
      const unsigned ia = 255u - sa[a];
      uint8_t* p = row + size_t(x) * 4;
      p[0] = uint8_t(sr[a] + ia * p[0] / 255);
      p[1] = uint8_t(sg[a] + ia * p[1] / 255);
      p[2] = uint8_t(sb[a] + ia * p[2] / 255);
      p[3] = uint8_t(sa[a] + ia * p[3] / 255);
    }
  }
  SDL_UnlockSurface(target);
  return true;
}

}  // namespace platform::render
