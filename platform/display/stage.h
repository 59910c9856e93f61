#pragma once
// The stage: the root of the display tree, the one clock, and the order in which everything
// that happens between two frames runs.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/clip.h"
#include "platform/display/trace.h"
#include "platform/time/clock.h"
#include "platform/time/tween.h"

namespace platform {

using ListenerId = uint64_t;

struct HitResult {
  Clip* target = nullptr;  // the clip that takes the pointer event (null: nothing takes it)
  Clip* drawn = nullptr;   // the clip whose drawing is under the point
};

class Stage {
 public:
  explicit Stage(const Library& library);
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  const Library& library() const { return library_; }
  double width() const { return library_.width; }
  double height() const { return library_.height; }
  double frameRate() const { return library_.frameRate; }
  Clip& root() { return *root_; }
  // A new clip of a library symbol, not yet in the tree.
  ClipPtr create(const std::string& symbol, const std::string& name = "");
  // Puts the library's root symbol on the stage as the main clip, arriving at its frame 1.
  ClipPtr showMain();

  // ---- the order of events
  //
  // Everything that reaches the game from outside (a tap, a timer, a tween's end, a frame tick,
  // a device event) is handled by handleEvent(fn), which runs fn and then the frame arrivals it
  // caused. Arrivals that happen meanwhile are queued, and the queue is drained once the
  // outermost handleEvent() returns:
  //   1. An arrival at a frame (sent there, or playing into it) runs that frame's action once.
  //   2. Going to the frame already shown is no arrival.
  //   3. Registering an action for the frame shown queues an arrival, unless one for that clip
  //      and frame is already waiting; it runs after the current handler.
  //   4. An action that sends its own clip elsewhere ends that arrival: the queued arrival at
  //      the new frame runs next in turn.
  //   5. A child created by its parent's move arrives at its first frame after the parent's
  //      arrival, because it is queued after it.
  // The action is looked up when the arrival runs, so the latest registration wins; a clip that
  // no longer shows that frame, or has left the tree, is skipped.
  //
  // advance(ms) moves game time on. Frame ticks fall every 1000/frameRate ms; timers fire in due
  // order between them (a tick before a timer due at the same instant). One tick:
  //   a. every playing clip in the tree moves one frame (parents before children; the last
  //      frame loops to the first; clips created during the pass wait for the next tick);
  //   b. the arrival queue drains;
  //   c. tweens step, and those that end call their completion;
  //   d. per-frame listeners run.
  void handleEvent(const std::function<void()>& fn);
  void advance(double ms);
  void tick();
  double now() const { return clock_.now(); }
  uint64_t ticks() const { return ticks_; }
  double nextTickAt() const { return nextTickAt_; }  // game time of the next frame tick
  // Game time of the next moment at which anything can happen by itself: the next frame tick
  // while a tween runs or someone listens to frames; the first tick that moves a playing clip to
  // a frame that draws differently or has an action; the next timer due (infinity: none). Until
  // then only input can change what is seen or run anything, so a host may sleep and catch up
  // later: the ticks in between only move clips through frames that look the same.
  double nextBusyAt() const;

  // Grows whenever what the stage shows changes: a clip shown or hidden, moved, scaled, turned
  // or faded, a child added, removed or restacked, a text, a mask, a glow or drawn lines (a clip
  // moving to a frame that draws the same changes nothing). A front end that finds it where it
  // was at its last drawing has nothing new to draw.
  uint64_t shownRevision() const { return shownRevision_; }
  // `what` is the clip whose own drawing (its subtree) changed, kept only as a key for the one
  // front end that redraws just what changed (takeShownChanges()): a clip listed may have gone
  // since, and is never reached through it.
  void markShownChanged(const Clip* what);
  struct ShownChanges {
    std::vector<const Clip*> clips;
    bool all = false;  // too many to list: everything counts as changed
  };
  ShownChanges takeShownChanges();
  uint64_t nextDrawStamp() { return ++drawStamps_; }  // for Clip::drawnStamp()
  Clock& clock() { return clock_; }
  Tweener& tweens() { return tweens_; }

  // Timers whose callbacks go through handleEvent().
  TimerId setTimeout(double ms, std::function<void()> fn);
  TimerId setInterval(double ms, std::function<void()> fn);
  void clearTimer(TimerId id) { clock_.clear(id); }

  // Per-frame listeners (step d of a tick).
  ListenerId addEnterFrame(std::function<void()> fn);
  void removeEnterFrame(ListenerId id);

  // ---- pointer input, in stage coordinates. One touch point.
  enum class PointerKind { Down, Move, Up };
  ListenerId addPointerListener(PointerKind kind, std::function<void(Point)> fn);
  void removePointerListener(ListenerId id);
  void pointerDown(Point p);
  void pointerMove(Point p);
  void pointerUp(Point p);
  Point pointer() const { return pointer_; }
  HitResult hitTest(Point p) const;
  // The clip the hand cursor should show over (the hit target or an ancestor in button mode).
  bool handCursorAt(Point p) const;

  // ---- used by Clip
  void queueArrival(Clip* clip, int frame);
  void setDragged(Clip* clip, Point offset);
  Clip* dragged() const { return dragged_.get(); }
  Trace& trace() { return trace_; }
  // Faults of the artwork contract met at run time (a label that a clip does not have). They
  // never stop the game; the headless driver fails a replay on the first one.
  void reportError(const std::string& message);
  const std::vector<std::string>& errors() const { return errors_; }
  void clearErrors() { errors_.clear(); }

 private:
  void drain();
  void collectPlaying(Clip& c, std::vector<ClipPtr>& out);
  // The fewest quiet ticks (Clip::quietTicks) of the clips playing at or below c, at most `most`.
  int quietTicks(const Clip& c, bool shown, int most) const;
  void dispatchBubbling(Clip* target, Point p, bool tap);
  void callPointerListeners(PointerKind kind, Point p);

  struct Arrival {
    std::weak_ptr<Clip> clip;
    int frame;
  };
  const Library& library_;
  uint64_t drawStamps_ = 0;
  ClipPtr root_;
  std::deque<Arrival> arrivals_;
  int depth_ = 0;
  bool draining_ = false;
  Clock clock_;
  Tweener tweens_;
  uint64_t ticks_ = 0;
  uint64_t shownRevision_ = 0;
  ShownChanges shownChanges_;
  double nextTickAt_ = 0;

  struct Listener {
    ListenerId id;
    std::function<void()> fn;
  };
  std::vector<Listener> enterFrame_;
  struct PointerListener {
    ListenerId id;
    PointerKind kind;
    std::function<void(Point)> fn;
  };
  std::vector<PointerListener> pointerListeners_;
  ListenerId nextListener_ = 1;

  Point pointer_;
  std::weak_ptr<Clip> pressed_;  // target of the last press, for taps
  ClipPtr dragged_;
  Point dragOffset_;
  Trace trace_;
  std::vector<std::string> errors_;
};

}  // namespace platform
