#pragma once
// A picture of the stage as it shows now, for the headless driver's `screenshot FILE.png` and
// for the review pictures. Drawn with the same renderer as the window, without a display.
#include <string>

#include "platform/display/stage.h"
#include "platform/render/picture.h"

namespace platform::render {

// True when this build can draw pictures (it was built with SDL2).
bool picturesAvailable();
// Draws the stage at its own size (or width x height when given) and writes a PNG.
// False, with one line naming the file and the reason in `error`, when it cannot.
bool saveStagePng(Stage& stage, const std::string& path, std::string* error, int width = 0, int height = 0);
// The same into memory. Empty picture (and `error`) when it cannot be drawn.
Picture drawStagePicture(Stage& stage, std::string* error, int width = 0, int height = 0);

}  // namespace platform::render
