#include "platform/display/host_frame.h"

#include <algorithm>

namespace platform {

HostFrame stepHost(Stage& stage, const HostDevice& device, double ms) {
  HostFrame f;
  if (device.deliver) stage.handleEvent(device.deliver);
  if (device.exited && device.exited()) {
    f.exited = true;
    return f;
  }
  uint64_t before = stage.ticks();
  stage.advance(std::clamp(ms, 0.0, device.maxFrameMs));
  f.gameFrames = stage.ticks() - before;
  return f;
}

double msToNextGameFrame(const Stage& stage) { return std::max(0.0, stage.nextTickAt() - stage.now()); }

}  // namespace platform
