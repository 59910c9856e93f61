// The canvas painter alone, for the browser test that compares its pictures with the software
// rasterizer's (tests/browser/painter_test.mjs): draws the main clip of an artwork text on the
// page's canvas, as the game's page draws its stage.
#include <emscripten.h>

#include <string>

#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"
#include "platform/render/canvas/canvas_painter.h"

extern "C" {

// Returns "" once drawn, else why the artwork did not load ("FILE:LINE: ...").
EMSCRIPTEN_KEEPALIVE const char* tr_paint(const char* text, const char* file) {
  static std::string error;
  platform::LoadResult r = platform::loadArtworkText(text, file);
  if (!r.ok()) {
    error = r.errors.empty() ? std::string(file) + ": did not load" : r.errors.front();
    return error.c_str();
  }
  platform::Stage stage(*r.library);
  stage.showMain();
  platform::render::CanvasPainter painter;
  platform::render::Redraw whole;  // nothing drawn before: the frame is drawn whole
  painter.drawFrame(stage, r.library->width, r.library->height, whole);
  error.clear();
  return error.c_str();
}

}  // extern "C"

int main() { return 0; }
