/*
 * Draws a stage once into a temporary in-memory canvas and returns its pixels or writes them as a
 * PNG. Failure travels as a picture of width 0, with the reason in the error string.
 */
#include "platform/render/stage_picture.h"

#include "platform/render/sdl/software_canvas.h"

namespace platform::render {

bool picturesAvailable() { return true; }

Picture drawStagePicture(Stage& stage, std::string* error, int width, int height) {
  if (width <= 0) width = int(stage.width());
  if (height <= 0) height = int(stage.height());
  SoftwareCanvas canvas(width, height);
  if (!canvas.ok()) {
    if (error) *error = canvas.error();
    return {};
  }
  canvas.draw(stage);
  // A successful drawing also sets this, to the font warning or to empty, so text here does not by
  // itself mean failure.
  if (error) *error = canvas.warning();
  return canvas.picture();
}

bool saveStagePng(Stage& stage, const std::string& path, std::string* error, int width, int height) {
  std::string why;
  Picture p = drawStagePicture(stage, &why, width, height);
  if (p.width == 0) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return writePng(p, path, error);
}

}  // namespace platform::render
