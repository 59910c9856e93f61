/*
 * Supplies a hook that saves the stage as a PNG and turns a failed save into a failure with its
 * reason.
 */
#include "app/screenshot.h"
#include "platform/render/stage_picture.h"

namespace app {

ScreenshotHook makeScreenshotHook() {
  return [](platform::Stage& stage, const std::string& file) {
    std::string why;
    if (!platform::render::saveStagePng(stage, file, &why)) return platform::replay::StepResult::failure(why);
    return platform::replay::StepResult::success();
  };
}

}  // namespace app
