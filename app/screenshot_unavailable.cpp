/*
 * Supplies an empty hook, so HeadlessApp falls back on its base class.
 */
#include "app/screenshot.h"

namespace app {

ScreenshotHook makeScreenshotHook() { return {}; }

}  // namespace app
