#pragma once
// A live instance of a symbol on the display tree: its frame, its children, its frame actions,
// its tap handler and the values code attaches to it. The symbol itself stays immutable.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/graphics.h"
#include "platform/display/symbol.h"

namespace platform {

class Stage;
class Clip;
using ClipPtr = std::shared_ptr<Clip>;
using Action = std::function<void()>;

struct PointerEvent {
  Clip* target = nullptr;         // the clip the hit test reached
  Clip* currentTarget = nullptr;  // the clip whose handler runs now (the event bubbles up)
  Point stage;                    // pointer position in stage coordinates
};
using PointerHandler = std::function<void(const PointerEvent&)>;

// Soft coloured halo around a clip's drawing (selected swap tiles, drawn lines).
struct Glow {
  uint32_t color = 0x99FF00;
  double alpha = 1;
  double blurX = 6, blurY = 6;
  double strength = 2;
  int quality = 2;  // 1 low, 2 medium, 3 high
};

// A text field's live state (`TimeTxt`, `stxt`): the artwork gives the box, code the text.
struct TextField {
  std::string text;
  Rect box;
  double fontSize = 16;
  Color color;
  Align align = Align::Left;
  bool bold = false;
};

// A clip's glow. Setting or clearing it tells the stage that what it shows has changed.
class GlowSlot {
 public:
  explicit GlowSlot(Clip& owner) : owner_(owner) {}
  GlowSlot(const GlowSlot&) = delete;
  GlowSlot& operator=(const Glow& g);
  GlowSlot& operator=(const std::optional<Glow>& g);
  void reset() { *this = std::nullopt; }
  bool has_value() const { return glow_.has_value(); }
  explicit operator bool() const { return glow_.has_value(); }
  const Glow& operator*() const { return *glow_; }
  const Glow* operator->() const { return &*glow_; }

 private:
  Clip& owner_;
  std::optional<Glow> glow_;
};

class Clip : public std::enable_shared_from_this<Clip> {
 public:
  enum class Kind { Movie, Shape, Text };

  // Clips are made by the stage (from artwork) or by code through these factories.
  static ClipPtr fromSymbol(Stage& stage, const Symbol& symbol, std::string name = "");
  static ClipPtr empty(Stage& stage, std::string name = "");
  ~Clip();

  // ---- identity and place in the tree
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  Kind kind() const { return kind_; }
  const Symbol* symbol() const { return symbol_; }
  Stage& stage() const { return *stage_; }
  Clip* parent() const { return parent_; }
  // Which item of the parent's symbol made this child (-1: added by code).
  int itemIndex() const { return itemIndex_; }
  bool onStage() const;  // part of the displayed tree
  ClipPtr self() { return shared_from_this(); }
  // "a/b/c" relative to this clip; null when any step is missing.
  ClipPtr find(const std::string& path) const;

  // ---- timeline (frames are numbered from 1)
  int currentFrame() const { return frame_; }
  int totalFrames() const { return frames_; }
  std::string currentLabel() const;  // label of the frame shown, or the last one before it
  std::optional<int> frameOf(const std::string& label) const;
  const std::vector<Label>& labels() const;
  bool isPlaying() const { return playing_; }
  void stop() { playing_ = false; }
  void play() { playing_ = true; }
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);
  void nextFrame();  // stops on the next frame (no wrap), as a stepper would
  // The action runs at every arrival at that frame. Registering replaces an earlier action;
  // registering for the frame shown now counts as an arrival (runs after the current handler).
  void addFrameScript(int frame, Action action);
  void addFrameScript(const std::string& label, Action action);
  void clearFrameScripts() { scripts_.clear(); }
  bool hasFrameScript(int frame) const { return scripts_.count(frame) > 0; }

  // ---- display properties (setting a transform takes the child off the timeline's control)
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v) { setPlace(v, y_, scaleX_, scaleY_, rotation_, alpha_); }
  void setY(double v) { setPlace(x_, v, scaleX_, scaleY_, rotation_, alpha_); }
  void setPosition(double x, double y) { setPlace(x, y, scaleX_, scaleY_, rotation_, alpha_); }
  void setScaleX(double v) { setPlace(x_, y_, v, scaleY_, rotation_, alpha_); }
  void setScaleY(double v) { setPlace(x_, y_, scaleX_, v, rotation_, alpha_); }
  void setScale(double v) { setPlace(x_, y_, v, v, rotation_, alpha_); }
  void setRotation(double v) { setPlace(x_, y_, scaleX_, scaleY_, v, alpha_); }
  void setAlpha(double v) { setPlace(x_, y_, scaleX_, scaleY_, rotation_, v); }
  void setVisible(bool v);

  // ---- children, bottom to top
  int numChildren() const { return int(children_.size()); }
  const ClipPtr& childAt(int i) const { return children_.at(size_t(i)); }
  const std::vector<ClipPtr>& children() const { return children_; }
  ClipPtr child(const std::string& name) const;  // the topmost child of that name
  int childIndex(const Clip* c) const;           // -1 when not a child
  void setChildIndex(Clip* c, int index);
  void bringToFront(Clip* c) { setChildIndex(c, numChildren() - 1); }
  void addChild(ClipPtr c);
  void addChildAt(ClipPtr c, int index);
  void removeChild(Clip* c);

  // ---- pointer input
  void onTap(PointerHandler h) { tap_ = std::move(h); }  // one handler: wiring again replaces it
  void clearTap() { tap_ = nullptr; }
  bool hasTap() const { return bool(tap_); }
  void onPress(PointerHandler h) { press_ = std::move(h); }
  void clearPress() { press_ = nullptr; }
  bool hasPress() const { return bool(press_); }
  const PointerHandler& tapHandler() const { return tap_; }
  const PointerHandler& pressHandler() const { return press_; }
  bool buttonMode = false;    // hand cursor
  bool mouseEnabled = true;   // this clip takes pointer input itself
  bool mouseChildren = true;  // its children take pointer input

  // ---- values that code attaches (`pid`, `ind`, `num`, `FID`, `dx`, `dy`, `enab`, `hitted`)
  double& var(const std::string& key) { return vars_[key]; }
  double var(const std::string& key, double fallback) const;
  bool hasVar(const std::string& key) const { return vars_.count(key) > 0; }

  // ---- text, filters, drawing, masks
  TextField* text() {  // whoever writes through this changes what is shown
    if (text_) changed();
    return text_ ? &*text_ : nullptr;
  }
  const TextField* text() const { return text_ ? &*text_ : nullptr; }
  void setText(const std::string& s);
  GlowSlot glow{*this};
  Graphics& graphics() {  // likewise: asked for to draw lines
    changed();
    return graphics_;
  }
  const Graphics& graphics() const { return graphics_; }
  const Shape* shape() const { return shape_ ? &*shape_ : nullptr; }
  bool isMask() const { return isMask_; }
  Clip* mask() const;  // the sibling whose shapes clip this one, if any
  void setMaskName(std::string n) {
    maskName_ = std::move(n);
    changed();
  }

  // ---- dragging with the pointer
  void startDrag(bool lockCentre = false);
  void stopDrag();

  // ---- geometry
  const Matrix& localMatrix() const { return local_; }
  Matrix worldMatrix() const;
  Point localToGlobal(Point p) const { return worldMatrix().apply(p); }
  Point globalToLocal(Point p) const { return worldMatrix().inverse().apply(p); }
  Rect localBounds() const;  // of everything drawn, in own coordinates (masks respected roughly)
  Rect worldBounds() const;  // in stage coordinates
  // Shape-exact: does this clip draw at stage point p (visible content only)?
  bool drawsAt(Point p) const;
  // Whether the mask, if any, lets stage point p through (by its shapes, drawn or not).
  bool maskAdmits(Point p) const;

  // Whether this clip and every clip above it up to the stage's root are visible: only then can
  // a change here alter the picture.
  bool shownOnStage() const;
  // Stamps of the stage's count that grow with each change of the picture while it is shown:
  // `drawnStamp` when this clip itself changed (its place, look, frame, visibility, text, glow,
  // mask) or came into the tree, `subtreeStamp` when it or anything below it did. A renderer
  // keeping what it found of a subtree knows by them whether it still holds (no two clips ever
  // share a stamp, so one made at the address of a gone clip never looks like it).
  uint64_t drawnStamp() const { return drawnStamp_; }
  uint64_t subtreeStamp() const { return subtreeStamp_; }

  // Detaches every handler and action below and including this clip, so cycles through
  // captured pointers are broken when the timeline removes a clip for good.
  void dispose();

 private:
  friend class Stage;
  friend class GlowSlot;
  // What this clip draws changed: the stage is told when the clip is part of the picture.
  void changed();
  // Likewise for a child that came, went or was restacked.
  void childChanged(Clip* child);
  // A change of this clip that shows: a new stamp for it and the subtrees above it, and the
  // stage told.
  void shownChange();
  void stampUp(uint64_t s);
  void setPlace(double x, double y, double sx, double sy, double rotation, double alpha);
  Clip(Stage& stage, Kind kind, const Symbol* symbol, std::string name);
  void moveTo(int frame);
  // How many of the coming frame ticks move this playing clip on without anything to see or to
  // run: each frame draws as the one before it (the same children, placed the same) and has no
  // action. At most `most`, and `most` when it loops or stops that way for good. With `drawn`
  // false (the clip is hidden) only the actions count.
  int quietTicks(int most, bool drawn) const;
  void buildChildrenFor(int frame);
  void applyTimelineTransform(const Item& item, int frame);
  void adoptTransform(const Transform& t);
  ClipPtr makeChildFromItem(int itemIndex, int frame);

  Stage* stage_;
  Kind kind_;
  const Symbol* symbol_;
  std::string name_;
  Clip* parent_ = nullptr;
  int frame_ = 1;
  bool playing_ = true;
  // The children that are movies, in the same order, for the stage's walk of every tick: most
  // children are shapes, and looking at each of them costs a memory fetch. Made anew after any
  // change to children_. Kept beside playing_ so that the walk reads one line of each clip.
  mutable bool movieChildrenStale_ = true;
  int frames_;  // the symbol's frame count (the symbol never changes)
  mutable std::vector<Clip*> movieChildren_;
  const std::vector<Clip*>& movieChildren() const;
  int itemIndex_ = -1;                 // which item of the parent's symbol made this child; -1 = added by code
  bool overridden_ = false;            // code moved it: the timeline no longer does
  bool visibilityOverridden_ = false;  // code showed or hid it: likewise

  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  // The placement above as a matrix, made when it changes: the tree walks of every tick and
  // frame ask for it far more often (a rotation costs a sine and a cosine).
  Matrix local_ = Matrix::fromParts(0, 0, 1, 1, 0);
  bool visible_ = true;
  uint64_t drawnStamp_ = 0, subtreeStamp_ = 0;

  std::vector<ClipPtr> children_;
  std::unordered_map<int, Action> scripts_;
  std::vector<int> queuedArrivals_;  // frames of this clip's arrivals waiting in the stage's queue
  PointerHandler tap_, press_;
  std::unordered_map<std::string, double> vars_;
  std::optional<TextField> text_;
  std::optional<Shape> shape_;
  Graphics graphics_;
  bool isMask_ = false;
  std::string maskName_;
};

}  // namespace platform
