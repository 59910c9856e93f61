#include "platform/render/sdl/kept_target.h"

#include <utility>

namespace platform::render {

namespace {
SDL_Texture* makeTarget(SDL_Renderer* renderer, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  // Copied as they are: the stage is opaque, and blending would round its pixels again.
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  return t;
}
}  // namespace

void KeptTarget::release() {
  if (kept_) SDL_DestroyTexture(kept_);
  if (scratch_) SDL_DestroyTexture(scratch_);
  kept_ = scratch_ = nullptr;
}

std::vector<Rect> KeptTarget::draw(Stage& stage, int outW, int outH) {
  if (!kept_ || !scratch_ || w_ != outW || h_ != outH) {
    release();
    kept_ = makeTarget(renderer_, outW, outH);
    scratch_ = makeTarget(renderer_, outW, outH);
    if (!kept_ || !scratch_) {
      error_ = std::string("no picture to keep between frames: ") + SDL_GetError();
      release();
      return {};
    }
    w_ = outW;
    h_ = outH;
    redraw_.wholeNext();
  }
  SDL_Texture* window = SDL_GetRenderTarget(renderer_);
  // The figures reaching into a changed rectangle are drawn whole, past its edges: they are
  // drawn into the scratch texture, and of it only the rectangles are copied.
  SDL_SetRenderTarget(renderer_, scratch_);
  std::vector<Rect> area = painter_.drawChanges(stage, outW, outH, redraw_);
  if (area.size() == 1 && area[0].x <= 0 && area[0].y <= 0 && area[0].right() >= outW && area[0].bottom() >= outH) {
    std::swap(kept_, scratch_);  // drawn whole: the scratch is the picture now
  } else if (!area.empty()) {
    SDL_SetRenderTarget(renderer_, kept_);
    for (const Rect& r : area) {
      SDL_Rect px{int(r.x), int(r.y), int(r.w), int(r.h)};
      SDL_RenderCopy(renderer_, scratch_, &px, &px);
    }
  }
  SDL_SetRenderTarget(renderer_, window);
  return area;
}

void KeptTarget::show() {
  if (kept_) SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
}

}  // namespace platform::render
