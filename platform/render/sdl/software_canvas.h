#pragma once
// Pictures without a display: SDL's software renderer drawing into a surface in memory. Needs
// no video driver at all, so it works on a build machine with no screen.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display/stage.h"
#include "platform/render/picture.h"
#include "platform/render/sdl/sdl_painter.h"

namespace platform::render {

class SoftwareCanvas {
 public:
  SoftwareCanvas(int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  // False when SDL could not make the surface or the renderer; error() says why.
  bool ok() const { return painter_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Problems that do not stop drawing (no font: texts are left out).
  std::string warning() const;

  // Draws the stage scaled to fill the canvas; with `clear` false, as a layer over what is there.
  void draw(Stage& stage, bool clear = true);
  // Draws again only what changed since `last` drew here, the rest of the picture kept as it was;
  // the same pixels as a whole drawing. Returns the rectangles drawn anew.
  std::vector<Rect> drawChanges(Stage& stage, Redraw& last);
  // The pixels drawn, for a window without a hardware renderer to show them.
  SDL_Surface* surface() const { return surface_; }
  Picture picture() const;
  SdlPainter& painter() { return *painter_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  std::string error_;
};

}  // namespace platform::render
