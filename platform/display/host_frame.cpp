/*
 * Moves the stage on by elapsed time and works out when a host should next draw or wake. HostLoop
 * ties the pieces together: catchUp() turns clock readings into a step through HostSleep, and
 * waitMs() asks the draw gate first, then plans a sleep that the next step is allowed to carry in
 * full.
 */
#include "platform/display/host_frame.h"

#include <algorithm>
#include <cmath>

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

bool DrawGate::due(const Stage& stage, int outW, int outH) const {
  if (fresh_) return true;
  if (stage.ticks() == ticks_) return false;  // this game frame is drawn already
  return stage.shownRevision() != revision_ || outW != w_ || outH != h_;
}

void DrawGate::drawn(const Stage& stage, int outW, int outH) {
  fresh_ = false;
  ticks_ = stage.ticks();
  revision_ = stage.shownRevision();
  w_ = outW;
  h_ = outH;
}

double msToNextGameFrame(const Stage& stage) { return std::max(0.0, stage.nextTickAt() - stage.now()); }

// nextBusyAt() is infinity when nothing is due; the clamp turns that into `most`, and a moment
// already past into 0.
double msToNextBusyFrame(const Stage& stage, double most) {
  return std::clamp(stage.nextBusyAt() - stage.now(), 0.0, most);
}
HostFrame HostSleep::step(Stage& stage, const HostDevice& device, double ms) {
  HostDevice d = device;
  // With the default limit of 250 ms, a planned sleep of 1000 ms lets up to 1250 ms through. The
  // plan is then used up, so a step without a new next() gets the plain limit.
  d.maxFrameMs = device.maxFrameMs + planned_;
  planned_ = 0;
  return stepHost(stage, d, ms);
}

HostFrame HostLoop::catchUp(Stage& stage, const HostDevice& device, double nowMs) {
  double ms = started_ ? nowMs - last_ : 0;
  started_ = true;
  last_ = nowMs;
  return sleep_.step(stage, device, ms);
}

double msToWake(const Stage& stage, HostSleep& sleep, const DrawGate& gate, double most) {
  double ms = sleep.next(stage, most);
  return gate.pending(stage) ? std::min(ms, msToNextGameFrame(stage)) : ms;
}

int HostLoop::waitMs(const Stage& stage, int outW, int outH) {
  if (gate_.due(stage, outW, outH)) return 0;
  // Rounded up: a wake before the frame would find nothing to do and wait again.
  return std::max(1, int(std::ceil(msToWake(stage, sleep_, gate_, most_))));
}

}  // namespace platform
