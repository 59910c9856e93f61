#pragma once
// The picture taker for `screenshot FILE.png`: app/screenshot_render.cpp in a build with the
// renderer, app/screenshot_unavailable.cpp (no hook; the command fails saying so) without it.
#include "app/headless_app.h"

namespace app {

ScreenshotHook makeScreenshotHook();

}  // namespace app
