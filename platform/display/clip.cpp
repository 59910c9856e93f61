/*
 * Keeps the live display tree in step with its symbols' timelines and tells the stage what
 * changed. A jump to a frame queues the arrival on the stage, then removes, moves and makes
 * children so that they match the items whose spans hold that frame. Changes made by code or by
 * the timeline end in a fresh draw stamp, carried up the parents, when the clip is part of the
 * picture. Parents own their children through shared pointers while the way back up is a raw
 * pointer, so whatever takes a child out must also clear its parent_. Bounds and hit tests walk
 * the same tree, multiplying placement matrices on the way down.
 */
#include "platform/display/clip.h"

#include <algorithm>

#include "platform/display/stage.h"

namespace platform {

Clip::Clip(Stage& stage, Kind kind, const Symbol* symbol, std::string name)
    : stage_(&stage), kind_(kind), symbol_(symbol), name_(std::move(name)), frames_(symbol ? symbol->frameCount : 1) {
  drawnStamp_ = subtreeStamp_ = stage.nextDrawStamp();
}

Clip::~Clip() {
  // A child can outlive its parent (a tick's list of playing clips holds it); it must not keep
  // pointing at the freed parent.
  for (auto& c : children_) {
    if (c->parent_ == this) c->parent_ = nullptr;
  }
}

ClipPtr Clip::fromSymbol(Stage& stage, const Symbol& symbol, std::string name) {
  ClipPtr c(new Clip(stage, Kind::Movie, &symbol, std::move(name)));
  // Sets the flag directly because gotoAndStop(1) would do no more: moveTo returns early on the
  // frame already shown.
  if (symbol.stopsAt(1)) c->playing_ = false;
  // Every new clip arrives at its first frame; its children are queued after it (rule 5).
  stage.queueArrival(c.get(), 1);
  c->buildChildrenFor(1);
  return c;
}

ClipPtr Clip::empty(Stage& stage, std::string name) {
  return ClipPtr(new Clip(stage, Kind::Movie, nullptr, std::move(name)));
}

GlowSlot& GlowSlot::operator=(const Glow& g) { return *this = std::optional<Glow>(g); }

GlowSlot& GlowSlot::operator=(const std::optional<Glow>& g) {
  // Compared before glow_ is overwritten, so an equal glow, or clearing an empty slot, gives no
  // new stamp. The fields are read when both sides hold a glow; two empty slots already count as
  // the same.
  bool same = g.has_value() == glow_.has_value() &&
              (!g || (g->color == glow_->color && g->alpha == glow_->alpha && g->blurX == glow_->blurX &&
                      g->blurY == glow_->blurY && g->strength == glow_->strength && g->quality == glow_->quality));
  glow_ = g;
  if (!same) owner_.changed();
  return *this;
}

// The loop tests each clip that has a parent, and the return tests the topmost one. A detached
// subtree ends at a top that is not the root, so nothing in it counts as shown.
bool Clip::shownOnStage() const {
  const Clip* c = this;
  for (; c->parent_; c = c->parent_)
    if (!c->visible_) return false;
  return c == &stage_->root() && c->visible_;
}

// Leaves drawnStamp_ of the clips above alone: they did not change themselves, something below
// them did.
void Clip::stampUp(uint64_t s) {
  for (Clip* c = this; c; c = c->parent_) c->subtreeStamp_ = s;
}

// Does not test whether the clip is shown; the caller must. setVisible depends on this, since a
// clip that has just been hidden would fail shownOnStage and its disappearance would go
// unreported.
void Clip::shownChange() {
  drawnStamp_ = stage_->nextDrawStamp();
  stampUp(drawnStamp_);
  stage_->markShownChanged(this);
}

void Clip::changed() {
  if (shownOnStage()) shownChange();
}

// Runs on the parent, whose visibility decides whether the change shows. Callers test the child's
// own visible_ first.
void Clip::childChanged(Clip* child) {
  if (!shownOnStage()) return;
  // A mask coming or going clips its masked siblings anew: all of this clip may change.
  if (child->isMask_) {
    shownChange();
    return;
  }
  // The child may have left already: the stamps above are this clip's.
  child->drawnStamp_ = child->subtreeStamp_ = stage_->nextDrawStamp();
  stampUp(child->drawnStamp_);
  stage_->markShownChanged(child);
}

void Clip::setPlace(double x, double y, double sx, double sy, double rotation, double alpha) {
  // Set before the comparison, so writing even the present values, as in setX(x()), takes the clip
  // off the timeline. As every setter passes here, setAlpha alone also stops the timeline from
  // moving, scaling or turning it.
  overridden_ = true;
  if (x == x_ && y == y_ && sx == scaleX_ && sy == scaleY_ && rotation == rotation_ && alpha == alpha_) return;
  x_ = x;
  y_ = y;
  scaleX_ = sx;
  scaleY_ = sy;
  rotation_ = rotation;
  alpha_ = alpha;
  local_ = Matrix::fromParts(x_, y_, scaleX_, scaleY_, rotation_);
  changed();
}

void Clip::setVisible(bool v) {
  visibilityOverridden_ = true;
  if (v == visible_) return;
  visible_ = v;
  // Shown or hidden, it changes the picture when everything above it is shown.
  if (!parent_ ? this == &stage_->root() : parent_->shownOnStage()) shownChange();
}

bool Clip::onStage() const {
  const Clip* c = this;
  while (c->parent_) c = c->parent_;
  return c == &stage_->root();
}

ClipPtr Clip::find(const std::string& path) const {
  // Needs the clip to be owned by a shared pointer already, so find cannot be used from the
  // constructor.
  ClipPtr cur = std::const_pointer_cast<Clip>(shared_from_this());
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    // Empty parts are skipped: "a//b" finds the same clip as "a/b", "a/" stops at a, and an empty
    // path gives this clip itself.
    if (!part.empty()) cur = cur->child(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

// ---- timeline

std::string Clip::currentLabel() const { return symbol_ ? symbol_->labelAt(frame_) : std::string(); }

std::optional<int> Clip::frameOf(const std::string& label) const {
  return symbol_ ? symbol_->frameOf(label) : std::nullopt;
}

const std::vector<Label>& Clip::labels() const {
  static const std::vector<Label> none;
  return symbol_ ? symbol_->labels : none;
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  moveTo(frame);
}

void Clip::gotoAndPlay(int frame) {
  // Must come before moveTo, which clears playing_ again when the target is a stop frame; the
  // other way round the clip would run past its stop. On the frame already shown moveTo returns
  // early, so a clip resting on a stop frame does start again.
  playing_ = true;
  moveTo(frame);
}

void Clip::gotoAndStop(const std::string& label) {
  if (auto f = frameOf(label)) return gotoAndStop(*f);
  // An unknown label still halts the clip here, whereas gotoAndPlay leaves both frame and playing
  // state as they were.
  playing_ = false;
  stage_->reportError("clip '" + name_ + "' has no label \"" + label + "\"");
}

void Clip::gotoAndPlay(const std::string& label) {
  if (auto f = frameOf(label)) return gotoAndPlay(*f);
  stage_->reportError("clip '" + name_ + "' has no label \"" + label + "\"");
}

void Clip::nextFrame() {
  // Halts on the last frame too, where there is no further move.
  playing_ = false;
  if (frame_ < totalFrames()) moveTo(frame_ + 1);
}

void Clip::moveTo(int frame) {
  // Out-of-range frames go to the nearest end: with 10 frames, 0 becomes 1 and 99 becomes 10.
  frame = std::clamp(frame, 1, totalFrames());
  if (frame == frame_) return;  // rule 2: the frame shown is no arrival
  frame_ = frame;
  if (symbol_ && symbol_->stopsAt(frame)) playing_ = false;
  // Queued before the children are built, because buildChildrenFor queues the arrivals of new
  // children and those must come after their parent's.
  stage_->queueArrival(this, frame);
  buildChildrenFor(frame);
}

// Plays the timeline forward without touching the clip and counts the steps before something
// happens. From frame 3 with an action on frame 6 and no visible change, the steps to 4 and 5 pass
// and the step to 6 returns 2.
int Clip::quietTicks(int most, bool drawn) const {
  if (!symbol_) return most;
  const auto& items = symbol_->items;
  auto holds = [](const Item& item, int f) { return f >= item.first && f <= item.last; };
  // A timeline child that code took away comes back at the next move.
  if (drawn) {
    size_t present = 0;
    for (const Item& item : items) present += holds(item, frame_) ? 1 : 0;
    // buildChildrenFor keeps at most one child per item, and children added by code have index -1,
    // so equal counts mean that no timeline child is missing.
    size_t timeline = 0;
    for (const auto& c : children_) timeline += c->itemIndex_ >= 0 ? 1 : 0;
    if (present != timeline) return 0;
  }
  int from = frame_;
  // A whole loop without change repeats for ever.
  int ahead = std::min(most, frames_);
  for (int k = 0; k < ahead; ++k) {
    // Wraps like the playing clip: after the last frame comes frame 1.
    int to = from >= frames_ ? 1 : from + 1;
    if (scripts_.count(to)) return k;
    if (drawn) {
      for (const Item& item : items) {
        bool was = holds(item, from);
        if (was != holds(item, to)) return k;
        if (was && !item.keys.empty() && !(item.transformAt(from) == item.transformAt(to))) return k;
      }
    }
    // Tested after the action and the picture of that frame, since arriving at the stop may itself
    // run or show something. Once there quietly, the clip rests, so no later frame matters.
    if (symbol_->stopsAt(to)) return most;
    from = to;
  }
  return most;
}

void Clip::addFrameScript(int frame, Action action) {
  scripts_[frame] = std::move(action);
  if (frame == frame_) stage_->queueArrival(this, frame);  // rule 3
}

void Clip::addFrameScript(const std::string& label, Action action) {
  if (auto f = frameOf(label)) return addFrameScript(*f, std::move(action));
  stage_->reportError("clip '" + name_ + "' has no label \"" + label + "\" to register");
}

// ---- children made by the timeline

void Clip::adoptTransform(const Transform& t) {
  if (t.x == x_ && t.y == y_ && t.scaleX == scaleX_ && t.scaleY == scaleY_ && t.rotation == rotation_ &&
      t.alpha == alpha_)
    return;
  // A child still being made has no parent_, so nothing is stamped for it here. overridden_ stays
  // untouched, unlike in setPlace, because this is the timeline's own move.
  if (parent_ && visible_ && parent_->shownOnStage()) shownChange();
  x_ = t.x;
  y_ = t.y;
  scaleX_ = t.scaleX;
  scaleY_ = t.scaleY;
  rotation_ = t.rotation;
  alpha_ = t.alpha;
  local_ = Matrix::fromParts(x_, y_, scaleX_, scaleY_, rotation_);
}

void Clip::applyTimelineTransform(const Item& item, int frame) {
  // Without keys the child keeps the default placement that makeChildFromItem gave it.
  if (item.keys.empty()) return;
  Transform t = item.transformAt(frame);
  // Placement and visibility are released separately: a clip that code has moved is still shown
  // and hidden by the timeline, and one that code has hidden is still moved by it.
  if (!overridden_) adoptTransform(t);
  if (!visibilityOverridden_ && visible_ != t.visible) {
    visible_ = t.visible;
    // Asks the parent, as this clip's own flag has just flipped. A clip that appears was still
    // hidden during adoptTransform, so its move and its appearance are reported together here.
    if (parent_ && parent_->shownOnStage()) shownChange();
  }
}

ClipPtr Clip::makeChildFromItem(int itemIndex, int frame) {
  const Item& item = symbol_->items[size_t(itemIndex)];
  ClipPtr c;
  if (item.shape) {
    c = ClipPtr(new Clip(*stage_, Kind::Shape, nullptr, item.name));
    c->shape_ = item.shape;
  } else if (item.textField) {
    c = ClipPtr(new Clip(*stage_, Kind::Text, nullptr, item.name));
    const TextDef& t = *item.textField;
    c->text_ = TextField{t.text, {0, 0, t.width, t.height}, t.fontSize, t.color, t.align, t.bold};
  } else {
    const Symbol* s = stage_->library().find(item.symbol);
    if (!s) {
      stage_->reportError("symbol '" + item.symbol + "' placed as '" + item.name + "' is not in the artwork");
      // The empty clip stands in under the item's name, so find still reaches it, and it marks the
      // item as present, so the error does not come back on each move within the span.
      c = ClipPtr(new Clip(*stage_, Kind::Movie, nullptr, item.name));
    } else {
      c = ClipPtr(new Clip(*stage_, Kind::Movie, s, item.name));
      if (s->stopsAt(1)) c->playing_ = false;
    }
  }
  c->itemIndex_ = itemIndex;
  c->isMask_ = item.isMask;
  c->maskName_ = item.mask;
  Transform t = item.keys.empty() ? Transform{} : item.transformAt(frame);
  c->adoptTransform(t);
  c->visible_ = t.visible;
  // Comes after the placement so that adoptTransform stamps nothing; buildChildrenFor reports the
  // new child once it is inserted.
  c->parent_ = this;
  return c;
}

// A child whose span holds both the old and the new frame survives with its state. With a span of
// 3 to 7, going from 4 to 6 keeps the child, while going to 9 and back to 4 makes a new one.
// Children added by code are left alone.
void Clip::buildChildrenFor(int frame) {
  if (!symbol_) return;
  const auto& items = symbol_->items;
  std::vector<char> present(items.size(), 0);
  // Leave: children whose span no longer holds the frame are removed for good.
  for (size_t i = 0; i < children_.size();) {
    Clip& c = *children_[i];
    if (c.itemIndex_ >= 0) {
      const Item& item = items[size_t(c.itemIndex_)];
      if (frame < item.first || frame > item.last) {
        // Holds the clip alive past the erase, which may drop the last other reference, for the
        // two steps that follow.
        ClipPtr gone = children_[i];
        if (gone->visible_) childChanged(gone.get());
        children_.erase(children_.begin() + long(i));
        movieChildrenStale_ = true;
        gone->parent_ = nullptr;
        gone->dispose();
        // Skips the increment, since the next child has moved into slot i.
        continue;
      }
      present[size_t(c.itemIndex_)] = 1;
      c.applyTimelineTransform(item, frame);
    }
    ++i;
  }
  // Enter: new children go above the nearest timeline sibling declared before them.
  for (size_t idx = 0; idx < items.size(); ++idx) {
    const Item& item = items[idx];
    if (present[idx] || frame < item.first || frame > item.last) continue;
    ClipPtr c = makeChildFromItem(int(idx), frame);
    // With children from item 0, from code and from item 3, a new child of item 2 gets at = 1:
    // just above item 0 and below the clip added by code. With no earlier timeline sibling it goes
    // to the bottom.
    size_t at = 0;
    for (size_t j = 0; j < children_.size(); ++j)
      if (children_[j]->itemIndex_ >= 0 && children_[j]->itemIndex_ < int(idx)) at = j + 1;
    children_.insert(children_.begin() + long(at), c);
    movieChildrenStale_ = true;
    if (c->visible_) childChanged(c.get());
    // The child is already in the tree here, and its arrival is queued before the recursion queues
    // those of its own children.
    if (c->kind_ == Kind::Movie && c->symbol_) {
      stage_->queueArrival(c.get(), 1);
      c->buildChildrenFor(1);
    }
  }
}

// ---- children by code

ClipPtr Clip::child(const std::string& name) const {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it)
    if ((*it)->name_ == name) return *it;
  return nullptr;
}

// The raw pointers hold good because children_ owns the clips and each edit of children_ sets the
// stale flag. New code that edits children_ must set it too, or this list may point at freed
// clips.
const std::vector<Clip*>& Clip::movieChildren() const {
  if (movieChildrenStale_) {
    movieChildren_.clear();
    for (auto& c : children_)
      if (c->kind_ == Kind::Movie) movieChildren_.push_back(c.get());
    movieChildrenStale_ = false;
  }
  return movieChildren_;
}

int Clip::childIndex(const Clip* c) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == c) return int(i);
  return -1;
}

void Clip::setChildIndex(Clip* c, int index) {
  int from = childIndex(c);
  if (from < 0) return;
  ClipPtr keep = children_[size_t(from)];
  children_.erase(children_.begin() + from);
  // The index counts places after the clip is taken out, so it is also the final place: moving A
  // to 2 in A, B, C leaves B, C and then gives B, C, A. An index equal to the old one therefore
  // means the order is unchanged.
  index = std::clamp(index, 0, int(children_.size()));
  children_.insert(children_.begin() + index, keep);
  movieChildrenStale_ = true;
  if (index != from && keep->visible_) childChanged(keep.get());
}

void Clip::addChild(ClipPtr c) { addChildAt(std::move(c), numChildren()); }

void Clip::addChildAt(ClipPtr c, int index) {
  if (!c || c.get() == this) return;
  if (c->parent_ == this) {
    setChildIndex(c.get(), std::min(index, numChildren() - 1));
    return;
  }
  // The by-value pointer keeps the clip alive while the old parent lets go. Leaving that parent
  // also ends a drag of this clip.
  if (c->parent_) c->parent_->removeChild(c.get());
  c->parent_ = this;
  // Frees the clip from timelines: buildChildrenFor neither moves nor removes a child with index
  // -1. A restack within the same parent returns earlier and keeps the index.
  c->itemIndex_ = -1;
  index = std::clamp(index, 0, numChildren());
  // Read now, because c is empty after the move into children_.
  bool seen = c->visible_;
  Clip* added = c.get();
  children_.insert(children_.begin() + index, std::move(c));
  movieChildrenStale_ = true;
  if (seen) childChanged(added);
}

// Unlike removal by the timeline this does not dispose, so handlers and frame actions survive and
// the clip can be added again.
void Clip::removeChild(Clip* c) {
  int i = childIndex(c);
  if (i < 0) return;
  ClipPtr keep = children_[size_t(i)];
  children_.erase(children_.begin() + i);
  movieChildrenStale_ = true;
  keep->parent_ = nullptr;
  if (keep->visible_) childChanged(keep.get());
  if (stage_->dragged() == keep.get()) keep->stopDrag();
}

double Clip::var(const std::string& key, double fallback) const {
  // Looks up without inserting; the overload without a fallback creates the key, after which
  // hasVar is true.
  auto it = vars_.find(key);
  return it == vars_.end() ? fallback : it->second;
}

void Clip::setText(const std::string& s) {
  // A clip without a text field gets one with an empty box, which adds nothing to its bounds.
  if (!text_) text_ = TextField{};
  if (text_->text == s) return;
  text_->text = s;
  changed();
}

// Searched by name on each call, so a mask that enters or leaves later is taken into account.
// While none is found the clip counts as unmasked.
Clip* Clip::mask() const {
  if (maskName_.empty() || !parent_) return nullptr;
  for (auto& c : parent_->children_)
    if (c->isMask_ && c->name_ == maskName_) return c.get();
  return nullptr;
}

void Clip::startDrag(bool lockCentre) {
  // The pointer is taken into the parent's coordinates, where x_ and y_ live. With x_ at 100 and
  // the pointer at 90 the offset is 10, so pointer plus offset gives the present place.
  Point local = parent_ ? parent_->globalToLocal(stage_->pointer()) : stage_->pointer();
  Point offset = lockCentre ? Point{} : Point{x_ - local.x, y_ - local.y};
  stage_->setDragged(this, offset);
}

void Clip::stopDrag() {
  // The test keeps a clip from ending another clip's drag.
  if (stage_->dragged() == this) stage_->setDragged(nullptr, {});
}

// ---- geometry

Matrix Clip::worldMatrix() const {
  Matrix m = localMatrix();
  // Each parent multiplies from the left, so the clip's own placement applies first and the root's
  // last.
  for (const Clip* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

namespace {
// m must already include c's own placement; callers multiply it in for each child. Since c is
// const, text() and graphics() pick their const overloads, whereas the others would report a
// change at each measurement.
void collectBounds(const Clip& c, const Matrix& m, Rect& out) {
  if (!c.visible() || c.isMask()) return;
  Rect own;
  if (auto* s = c.shape()) own.unite(s->bounds());
  if (auto* t = c.text()) own.unite(t->box);
  own.unite(c.graphics().bounds());
  Rect mine = m.applyBounds(own);
  for (auto& ch : c.children()) collectBounds(*ch, m * ch->localMatrix(), mine);
  if (Clip* mk = c.mask()) {
    // The mask is a sibling: reach it through the parent's frame of reference.
    Matrix parentFrame = m * c.localMatrix().inverse();
    Rect mb;
    std::function<void(const Clip&, const Matrix&)> maskBounds = [&](const Clip& k, const Matrix& km) {
      // Only shapes count, and visibility is not asked, which agrees with shapesHold. Cutting one
      // box by another is coarser than the shape test in maskAdmits.
      if (auto* s = k.shape()) mb.unite(km.applyBounds(s->bounds()));
      for (auto& ch : k.children()) maskBounds(*ch, km * ch->localMatrix());
    };
    maskBounds(*mk, parentFrame * mk->localMatrix());
    mine = mine.intersection(mb);
  }
  out.unite(mine);
}

// Whether any shape of k or below it, placed by km, holds stage point p.
bool shapesHold(const Clip& k, const Matrix& km, Point p) {
  if (auto* s = k.shape(); s && s->contains(km.inverse().apply(p))) return true;
  for (auto& ch : k.children())
    if (shapesHold(*ch, km * ch->localMatrix(), p)) return true;
  return false;
}

// m must be c's world matrix and p stays in stage coordinates all the way down, because maskAdmits
// works out its own matrices from the stage. Alpha is not consulted, so a fully transparent clip
// still counts as drawing.
bool drawsAtImpl(const Clip& c, const Matrix& m, Point p) {
  if (!c.visible() || c.isMask()) return false;
  if (!c.maskAdmits(p)) return false;
  Point local = m.inverse().apply(p);
  if (auto* s = c.shape(); s && s->contains(local)) return true;
  if (auto* t = c.text(); t && t->box.contains(local)) return true;
  if (c.graphics().contains(local)) return true;
  for (auto& ch : c.children())
    if (drawsAtImpl(*ch, m * ch->localMatrix(), p)) return true;
  return false;
}
}  // namespace

Rect Clip::localBounds() const {
  Rect r;
  // Starts from the identity, leaving out this clip's own placement, so the result is in its own
  // coordinates.
  collectBounds(*this, Matrix{}, r);
  return r;
}

Rect Clip::worldBounds() const {
  Rect r;
  collectBounds(*this, worldMatrix(), r);
  return r;
}

// Visibility and masks are tested from this clip downwards; a hidden or masked parent does not
// alter the answer.
bool Clip::drawsAt(Point p) const { return drawsAtImpl(*this, worldMatrix(), p); }

bool Clip::maskAdmits(Point p) const {
  Clip* mk = mask();
  if (!mk) return true;
  // A mask is a sibling: it is placed in the parent's frame of reference.
  Matrix parentM = parent() ? parent()->worldMatrix() : Matrix{};
  return shapesHold(*mk, parentM * mk->localMatrix(), p);
}

void Clip::dispose() {
  tap_ = nullptr;
  press_ = nullptr;
  scripts_.clear();
  if (stage_->dragged() == this) stage_->setDragged(nullptr, {});
  // The children stay in place and are released with this clip; what goes now is the handlers and
  // actions, whose captured pointers could otherwise keep clips alive in a cycle.
  for (auto& c : children_) c->dispose();
}

}  // namespace platform
