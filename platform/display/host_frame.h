#pragma once
// One frame of a host (the window, the browser page, the replay driver, the review pictures, a
// benchmark): the device events that came in since the last frame reach the game, then game time
// moves on by the time that passed, the stage ticking at the artwork's frame rate on the way.
// Every host steps through here, so they all run the game in the same order.
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/display/stage.h"

namespace platform {

// The most real time one frame may carry: a stall (a dragged window, a page in the background)
// is not caught up in one go.
inline constexpr double kMaxHostFrameMs = 250;

struct HostDevice {
  // Hands the device events waiting to the game (called inside the stage's handleEvent()).
  std::function<void()> deliver;
  // The app asked to end: time stops before it moves on.
  std::function<bool()> exited;
  // Simulated time (the replay driver) is not clamped.
  double maxFrameMs = kMaxHostFrameMs;
};

struct HostFrame {
  uint64_t gameFrames = 0;  // frame ticks that ran
  bool exited = false;      // the app ended after the delivery; time did not move
};

HostFrame stepHost(Stage& stage, const HostDevice& device, double ms);

// The real time from now until the stage's next frame tick.
double msToNextGameFrame(const Stage& stage);
// The real time from now until the stage can next change by itself (Stage::nextBusyAt), at
// most `most`: a host may sleep that long and then step, catching up every tick between.
double msToNextBusyFrame(const Stage& stage, double most);

// A host that sleeps while the game is quiet. The step after a sleep carries all of it (only a
// stall beyond the sleep is clamped), so that the game loses no time by sleeping.
class HostSleep {
 public:
  // How long to sleep now, at most `most` ms.
  double next(const Stage& stage, double most) { return planned_ = msToNextBusyFrame(stage, most); }
  HostFrame step(Stage& stage, const HostDevice& device, double ms);

 private:
  double planned_ = 0;
};

// Whether a front end draws now. It draws at most once a game frame, and then only when what the
// stage shows has changed since its last drawing or the output is another size; a first frame,
// or an output that lost its picture (a window uncovered), is drawn at once. Nothing changed:
// no draw call at all and nothing presented.
class DrawGate {
 public:
  bool due(const Stage& stage, int outW, int outH) const;
  void drawn(const Stage& stage, int outW, int outH);
  void repaint() { fresh_ = true; }
  // What the stage shows changed since the last drawing (or nothing was drawn yet): it is to be
  // drawn at the next game frame at the latest.
  bool pending(const Stage& stage) const { return fresh_ || stage.shownRevision() != revision_; }

 private:
  bool fresh_ = true;
  uint64_t ticks_ = 0, revision_ = 0;
  int w_ = 0, h_ = 0;
};

// How long a host may sleep now, at most `most` ms: until the game can next change by itself
// (HostSleep), but only to its next frame while a change is left to draw, which the gate draws
// then (a tap that changes only what shows, the game quiet, is drawn at once and not at its next
// timer).
double msToWake(const Stage& stage, HostSleep& sleep, const DrawGate& gate, double most);

// The loop of a front end that waits for input with a timeout (the desktop window), on the
// host's clock in ms. The game is stepped up to now after each wait and before any input is
// handed to it, so that a tap lands at its own game time, with HostSleep's time: a wait carries
// all of itself. While the game is quiet the wait lasts until it can next change by itself (at
// most `mostWaitMs`); a change not drawn yet waits for the next game frame alone, when it is due.
class HostLoop {
 public:
  explicit HostLoop(double mostWaitMs = 1000) : most_(mostWaitMs) {}

  // Steps the game to the host's time `nowMs` (its device events first); the first call only
  // sets the clock going.
  HostFrame catchUp(Stage& stage, const HostDevice& device, double nowMs);
  // Whole ms to wait for input before the next catchUp, at least 1 (0 when a drawing is due now).
  int waitMs(const Stage& stage, int outW, int outH);

  bool drawDue(const Stage& stage, int outW, int outH) const { return gate_.due(stage, outW, outH); }
  void drawn(const Stage& stage, int outW, int outH) { gate_.drawn(stage, outW, outH); }
  // The output lost its picture (uncovered, resized): drawn at once, whole.
  void repaint() { gate_.repaint(); }

 private:
  double most_;
  HostSleep sleep_;
  DrawGate gate_;
  bool started_ = false;
  double last_ = 0;
};

}  // namespace platform
