#include "platform/render/sdl/software_canvas.h"

#include <cstring>

namespace platform::render {

SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error_ = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels cannot be made";
    return;
  }
  // ABGR8888 is R, G, B, A in memory on a little-endian machine: the picture's byte order.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    error_ = std::string("no picture surface: ") + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error_ = std::string("no software renderer: ") + SDL_GetError();
    return;
  }
  painter_ = std::make_unique<SdlPainter>(renderer_, surface_);
}

SoftwareCanvas::~SoftwareCanvas() {
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string SoftwareCanvas::warning() const {
  if (painter_ && !painter_->texts().fontsFound()) return "texts are not drawn: " + painter_->texts().why();
  return {};
}

void SoftwareCanvas::draw(Stage& stage, bool clear) {
  if (!painter_) return;
  painter_->drawFrame(stage, width_, height_, clear);
  SDL_RenderFlush(renderer_);
}

std::vector<Rect> SoftwareCanvas::drawChanges(Stage& stage, Redraw& last) {
  if (!painter_) return {};
  // Drawing into the surface, the painter changes the rectangles it returns and nothing else.
  std::vector<Rect> area = painter_->drawChanges(stage, width_, height_, last);
  SDL_RenderFlush(renderer_);
  return area;
}

Picture SoftwareCanvas::picture() const {
  Picture p;
  if (!surface_) return p;
  p.width = width_;
  p.height = height_;
  p.rgba.resize(size_t(width_) * size_t(height_) * 4);
  SDL_LockSurface(surface_);
  for (int y = 0; y < height_; ++y)
    std::memcpy(&p.rgba[size_t(y) * size_t(width_) * 4], static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch,
                size_t(width_) * 4);
  SDL_UnlockSurface(surface_);
  // The stage is opaque; blending rounds the alpha of a few pixels down a step, which a
  // picture viewer would show as faint holes.
  for (size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;
  return p;
}

}  // namespace platform::render
