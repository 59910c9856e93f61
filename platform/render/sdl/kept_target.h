#pragma once
// The window's picture kept between presents. What a window's renderer shows after a present is
// undefined, so the stage is drawn into a texture the renderer keeps (a render target): only the
// rectangles that changed are drawn anew, into a second texture, and copied into the kept one,
// which is then copied to the window and presented.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/display/stage.h"
#include "platform/render/draw_tree.h"
#include "platform/render/sdl/sdl_painter.h"

namespace platform::render {

class KeptTarget {
 public:
  // `painter` draws with `renderer`.
  KeptTarget(SDL_Renderer* renderer, SdlPainter& painter) : renderer_(renderer), painter_(painter) {}
  ~KeptTarget() { release(); }
  KeptTarget(const KeptTarget&) = delete;
  KeptTarget& operator=(const KeptTarget&) = delete;

  // Whether the renderer draws into textures at all (else the window is drawn whole each time).
  bool supported() const { return SDL_RenderTargetSupported(renderer_) == SDL_TRUE; }
  // Draws into the kept picture, outW x outH pixels, what changed of `stage` since the last
  // time; the whole picture when it is the first, another size, or lost. Returns the rectangles
  // drawn anew: none when nothing that shows changed, or when the textures cannot be made
  // (error() says why). The renderer draws into the window again afterwards.
  std::vector<Rect> draw(Stage& stage, int outW, int outH);
  // Copies the kept picture onto the window's back buffer, to present.
  void show();
  // The picture is gone (the window uncovered, the renderer's targets reset): drawn whole next.
  void lost() { redraw_.wholeNext(); }
  // The renderer's textures are gone (its device was reset): made anew, and drawn whole.
  void remake() {
    release();
    lost();
  }
  const std::string& error() const { return error_; }

 private:
  void release();

  SDL_Renderer* renderer_;
  SdlPainter& painter_;
  SDL_Texture *kept_ = nullptr, *scratch_ = nullptr;
  int w_ = 0, h_ = 0;
  Redraw redraw_;
  std::string error_;
};

}  // namespace platform::render
