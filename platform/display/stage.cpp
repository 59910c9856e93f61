#include "platform/display/stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

Stage::Stage(const Library& library) : library_(library), tweens_(*this) {
  root_ = Clip::empty(*this, "stage");
  nextTickAt_ = 1000.0 / std::max(1.0, library_.frameRate);
}

Stage::~Stage() {
  // Handlers may hold clips that hold handlers: cut every such loop before the tree goes.
  dragged_.reset();
  root_->dispose();
}

ClipPtr Stage::create(const std::string& symbol, const std::string& name) {
  const Symbol* s = library_.find(symbol);
  if (!s) {
    reportError("symbol '" + symbol + "' is not in the artwork");
    return Clip::empty(*this, name);
  }
  return Clip::fromSymbol(*this, *s, name);
}

ClipPtr Stage::showMain() {
  ClipPtr main;
  handleEvent([&] {
    main = create(library_.root, library_.root);
    root_->addChild(main);
  });
  return main;
}

void Stage::reportError(const std::string& message) {
  errors_.push_back(message);
  trace_.write("timeline", "error: " + message);
}

// ---- the order of events

void Stage::handleEvent(const std::function<void()>& fn) {
  ++depth_;
  fn();
  --depth_;
  if (depth_ == 0) drain();
}

void Stage::queueArrival(Clip* clip, int frame) {
  // The clip keeps the frames it waits for, so that telling a waiting arrival apart takes no
  // scan of the queue: a stage of many clips queues many arrivals in one frame.
  auto& waiting = clip->queuedArrivals_;
  if (std::find(waiting.begin(), waiting.end(), frame) != waiting.end()) return;  // already waiting
  waiting.push_back(frame);
  arrivals_.push_back({clip->weak_from_this(), frame});
}

void Stage::drain() {
  if (draining_) return;
  draining_ = true;
  ++depth_;  // work done by actions is drained by this loop, not by nested handleEvent() calls
  while (!arrivals_.empty()) {
    Arrival a = arrivals_.front();
    arrivals_.pop_front();
    ClipPtr c = a.clip.lock();
    if (c) std::erase(c->queuedArrivals_, a.frame);
    if (!c || c->currentFrame() != a.frame || !c->onStage()) continue;
    auto it = c->scripts_.find(a.frame);
    if (it == c->scripts_.end() || !it->second) continue;
    if (trace_.enabled("timeline"))
      trace_.write("timeline", c->name() + "@" + c->currentLabel() + " (frame " + std::to_string(a.frame) + ")");
    Action act = it->second;  // the action may replace itself
    act();
  }
  --depth_;
  draining_ = false;
}

void Stage::collectPlaying(Clip& c, std::vector<ClipPtr>& out) {
  if (c.playing_ && c.totalFrames() > 1) out.push_back(c.self());
  for (Clip* ch : c.movieChildren()) collectPlaying(*ch, out);
}

int Stage::quietTicks(const Clip& c, bool shown, int most) const {
  shown = shown && c.visible_;
  if (c.playing_ && c.totalFrames() > 1) most = std::min(most, c.quietTicks(most, shown));
  for (Clip* ch : c.movieChildren()) {
    if (most == 0) break;
    most = quietTicks(*ch, shown, most);
  }
  return most;
}

double Stage::nextBusyAt() const {
  if (!enterFrame_.empty() || tweens_.active() > 0 || !arrivals_.empty()) return nextTickAt_;
  std::optional<double> due = clock_.nextDue();
  double timer = due ? std::max(*due, clock_.now()) : std::numeric_limits<double>::infinity();
  // Only the ticks before the timer need looking at: the host wakes for the timer anyway.
  double period = 1000.0 / std::max(1.0, library_.frameRate);
  constexpr int kFar = 1 << 30;
  int most = timer - nextTickAt_ >= double(kFar) * period ? kFar : std::max(0, int((timer - nextTickAt_) / period) + 1);
  int quiet = most > 0 ? quietTicks(*root_, true, most) : 0;
  if (quiet >= most) return timer;
  // The tick after the quiet ones, at the time advance() gives it.
  double busy =
      quiet == 0 ? nextTickAt_ : double(ticks_ + 1 + uint64_t(quiet)) * 1000.0 / std::max(1.0, library_.frameRate);
  return std::min(busy, timer);
}

void Stage::tick() {
  ++ticks_;
  handleEvent([&] {
    std::vector<ClipPtr> playing;
    collectPlaying(*root_, playing);
    for (auto& c : playing) {
      if (!c->playing_ || !c->onStage()) continue;  // stopped or removed earlier in this pass
      int next = c->frame_ >= c->totalFrames() ? 1 : c->frame_ + 1;
      c->moveTo(next);
    }
  });
  tweens_.step(clock_.now());
  std::vector<Listener> listeners = enterFrame_;
  for (auto& l : listeners) {
    bool live = std::any_of(enterFrame_.begin(), enterFrame_.end(), [&](const Listener& x) { return x.id == l.id; });
    if (live) handleEvent(l.fn);
  }
}

void Stage::advance(double ms) {
  double target = clock_.now() + std::max(0.0, ms);
  for (;;) {
    std::optional<double> due = clock_.nextDue();
    bool tickNext = nextTickAt_ <= target && (!due || nextTickAt_ <= *due);
    if (tickNext) {
      clock_.setNow(std::max(clock_.now(), nextTickAt_));
      tick();
      nextTickAt_ = double(ticks_ + 1) * 1000.0 / std::max(1.0, library_.frameRate);
    } else if (due && *due <= target) {
      handleEvent([&] { clock_.runOneDue(*due); });
    } else {
      break;
    }
  }
  clock_.setNow(target);
}

void Stage::markShownChanged(const Clip* what) {
  ++shownRevision_;
  // Nobody taking them (a replay, pictures): the list stops growing and says "everything".
  constexpr size_t kMostListed = 512;
  if (shownChanges_.all) return;
  if (shownChanges_.clips.size() >= kMostListed) {
    shownChanges_.all = true;
    shownChanges_.clips.clear();
    return;
  }
  shownChanges_.clips.push_back(what);
}

Stage::ShownChanges Stage::takeShownChanges() {
  ShownChanges out = std::move(shownChanges_);
  shownChanges_ = {};
  return out;
}

TimerId Stage::setTimeout(double ms, std::function<void()> fn) { return clock_.setTimeout(ms, std::move(fn)); }
TimerId Stage::setInterval(double ms, std::function<void()> fn) { return clock_.setInterval(ms, std::move(fn)); }

ListenerId Stage::addEnterFrame(std::function<void()> fn) {
  ListenerId id = nextListener_++;
  enterFrame_.push_back({id, std::move(fn)});
  return id;
}

void Stage::removeEnterFrame(ListenerId id) {
  enterFrame_.erase(
      std::remove_if(enterFrame_.begin(), enterFrame_.end(), [&](const Listener& l) { return l.id == id; }),
      enterFrame_.end());
}

// ---- pointer input

ListenerId Stage::addPointerListener(PointerKind kind, std::function<void(Point)> fn) {
  ListenerId id = nextListener_++;
  pointerListeners_.push_back({id, kind, std::move(fn)});
  return id;
}

void Stage::removePointerListener(ListenerId id) {
  pointerListeners_.erase(std::remove_if(pointerListeners_.begin(), pointerListeners_.end(),
                                         [&](const PointerListener& l) { return l.id == id; }),
                          pointerListeners_.end());
}

namespace {
// Walks drawn content topmost first and offers each clip whose drawing is under the point to
// `accept`; stops at the first one accepted.
bool visitTopmost(const Clip& c, const Matrix& m, Point p, const std::function<bool(const Clip&)>& accept) {
  if (!c.visible() || c.isMask()) return false;
  if (!c.maskAdmits(p)) return false;
  const auto& kids = c.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it)
    if (visitTopmost(**it, m * (*it)->localMatrix(), p, accept)) return true;
  Point local = m.inverse().apply(p);
  bool drawn = (c.shape() && c.shape()->contains(local)) || (c.text() && c.text()->box.contains(local)) ||
               c.graphics().contains(local);
  return drawn && accept(c);
}
}  // namespace

HitResult Stage::hitTest(Point p) const {
  HitResult result;
  visitTopmost(*root_, Matrix{}, p, [&](const Clip& drawnClip) {
    // Figures and text belong to the clip that holds them.
    const Clip* owner = &drawnClip;
    if (owner->kind() != Clip::Kind::Movie && owner->parent()) owner = owner->parent();
    // The highest ancestor that keeps its children from pointer input takes the event instead.
    std::vector<const Clip*> path;
    for (const Clip* c = owner; c; c = c->parent()) path.push_back(c);
    const Clip* target = owner;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      if (*it != owner && !(*it)->mouseChildren) {
        target = *it;
        break;
      }
    }
    if (!target->mouseEnabled) return false;  // a clip that takes no input lets the tap through
    result.target = const_cast<Clip*>(target);
    result.drawn = const_cast<Clip*>(owner);
    return true;
  });
  return result;
}

bool Stage::handCursorAt(Point p) const {
  HitResult h = hitTest(p);
  for (Clip* c = h.target; c; c = c->parent())
    if (c->buttonMode && (c->hasTap() || c->hasPress())) return true;
  return false;
}

void Stage::dispatchBubbling(Clip* target, Point p, bool tap) {
  std::vector<ClipPtr> chain;
  for (Clip* c = target; c; c = c->parent()) chain.push_back(c->self());
  for (auto& c : chain) {
    PointerHandler h = tap ? c->tap_ : c->press_;  // a handler may remove itself
    if (!h) continue;
    trace_.write("taps", std::string(tap ? "tap " : "press ") + c->name() + " (hit " + target->name() + ")");
    h(PointerEvent{target, c.get(), p});
  }
}

void Stage::callPointerListeners(PointerKind kind, Point p) {
  // As with per-frame listeners: one that an earlier listener of this event removed does not run.
  std::vector<PointerListener> listeners = pointerListeners_;
  for (auto& l : listeners) {
    if (l.kind != kind) continue;
    bool live = std::any_of(pointerListeners_.begin(), pointerListeners_.end(),
                            [&](const PointerListener& x) { return x.id == l.id; });
    if (live) l.fn(p);
  }
}

void Stage::pointerDown(Point p) {
  handleEvent([&] {
    pointer_ = p;
    HitResult h = hitTest(p);
    pressed_ = h.target ? h.target->weak_from_this() : std::weak_ptr<Clip>();
    if (h.target) dispatchBubbling(h.target, p, false);
    callPointerListeners(PointerKind::Down, p);
  });
}

void Stage::pointerMove(Point p) {
  handleEvent([&] {
    pointer_ = p;
    if (dragged_) {
      Point local = dragged_->parent() ? dragged_->parent()->globalToLocal(p) : p;
      dragged_->setPosition(local.x + dragOffset_.x, local.y + dragOffset_.y);
    }
    callPointerListeners(PointerKind::Move, p);
  });
}

void Stage::pointerUp(Point p) {
  handleEvent([&] {
    pointer_ = p;
    HitResult h = hitTest(p);
    ClipPtr pressed = pressed_.lock();
    pressed_.reset();
    if (h.target && pressed.get() == h.target) dispatchBubbling(h.target, p, true);
    callPointerListeners(PointerKind::Up, p);
  });
}

void Stage::setDragged(Clip* clip, Point offset) {
  dragged_ = clip ? clip->self() : nullptr;
  dragOffset_ = offset;
}

}  // namespace platform
