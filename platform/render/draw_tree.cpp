#include "platform/render/draw_tree.h"

#include <algorithm>
#include <cmath>

#include "platform/render/outline.h"

namespace platform::render {

namespace {
// A mask clips by its figures, drawn or not, visible or not: the same rule the hit test keeps.
void collectMask(const Clip& k, const Matrix& km, std::vector<MaskPart>& out) {
  if (auto* s = k.shape()) out.push_back({s, km});
  for (auto& ch : k.children()) collectMask(*ch, km * ch->localMatrix(), out);
}

// Where a text's letters can land: the painters wrap at the box's width, a word too long for it
// stands alone on its line, and lines that do not fit run on below the box. A letter is never
// wider than 1.25 of the font's size (counted by bytes, so any UTF-8 letter is over-counted).
Rect textPaint(const std::string& text, Rect box, double size) {
  size_t lines = 1, longest = 0, run = 0;
  for (char ch : text) {
    if (ch == ' ' || ch == '\n') {
      ++lines;
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  double side = std::max(0.0, double(longest) * 1.25 * size - box.w) + size;
  double block = double(lines) * size * 1.17 + size;
  return {box.x - side, box.y - size, box.w + 2 * side, std::max(box.h, block) + 2 * size};
}

// An opaque upright rectangle drawn as the figure numbered `order`, in output pixels: only the
// whole pixels inside it, which any painter fills with its colour alone.
struct Cover {
  size_t order = 0;
  double l = 0, t = 0, r = 0, b = 0;
};

// One walk of the tree in drawing order. The first (`collecting`) draws nothing and notes the
// covers; the second draws, leaving out figures that a later cover paints over entirely, so a
// close-up's panel does not cost the room below it. Both walks number the figures alike.
struct Walk {
  Walk(Painter& painter, bool skip, Rect seen) : p(painter), skipHidden(skip), output(seen) {}
  Painter& p;
  bool skipHidden = false;
  Rect output;  // what can be seen, in output pixels: figures reaching only outside it are left out
  // Drawing only part of the output: figures reaching none of these are left out as well.
  const std::vector<Rect>* area = nullptr;
  bool collecting = false;
  size_t order = 0;
  std::vector<Cover> covers;
  // While collecting for a redraw of what changed: where each clip's figures (its subtree's,
  // glows included) and each mask's parts reach, and the reach of the clip being walked.
  std::unordered_map<const Clip*, Redraw::Reach>* reaches = nullptr;
  // Drawing part of the output: a clip whose whole drawing misses it is passed over at once.
  const std::unordered_map<const Clip*, Redraw::Reach>* skipping = nullptr;
  Rect* reachHere = nullptr;
  bool forced = false;  // walking below a clip that changed itself: nothing kept holds there
  size_t reached = 0;   // clips whose reach this walk found
  bool reused = false;  // a subtree was passed over as it was: its covers were not noted

  void note(const Rect& r) {
    if (reachHere) reachHere->unite(r);
  }
  bool inArea(const Rect& reach) const {
    if (!reach.intersects(output)) return false;
    if (!area) return true;
    for (auto& a : *area)
      if (reach.intersects(a)) return true;
    return false;
  }

  // A figure of the normal pass reaching at most these output pixels (anti-aliased rims, mitred
  // corners and halos included, with room to spare) is hidden when a later cover holds them.
  bool hidden(Rect reach) const { return !inArea(reach) || covered(reach, order); }
  // Whether a cover drawn after the figure numbered `last` holds the reach.
  bool covered(const Rect& reach, size_t last) const {
    if (!skipHidden) return false;
    // Covers are noted in drawing order: only those at the end, drawn later, can hide it.
    for (auto c = covers.rbegin(); c != covers.rend() && c->order > last; ++c)
      if (reach.x >= c->l && reach.y >= c->t && reach.right() <= c->r && reach.bottom() <= c->b) return true;
    return false;
  }

  void one(const Clip& c, const Matrix& parentM, const Matrix& m, double parentAlpha, bool haloPass, bool masked,
           double haloReach) {
    if (!c.visible() || c.isMask()) return;
    if (skipping) {
      // A clip whose whole drawing misses the area, or lies under a cover drawn after all of it
      // (a close-up's panel over the room), is passed over at once.
      auto it = skipping->find(&c);
      if (it != skipping->end() &&
          (!inArea(it->second.pixels) || (!collecting && covered(it->second.pixels, order + it->second.figures)))) {
        if (!haloPass) order += it->second.figures;  // numbered as the collecting walk did
        return;
      }
    }
    Clip* mk = c.mask();
    Redraw::Reach* mine = nullptr;
    bool forceBelow = forced;
    if (collecting && reaches) {
      auto [it, made] = reaches->try_emplace(&c);
      mine = &it->second;
      ++reached;
      // Nothing below it changed, nor anything above that places it: it reaches where it did
      // (or, faded out, nowhere still). A masked clip is walked anyway, its mask (a sibling) may
      // have moved.
      if (!forced && !made && !mk && mine->subtree == c.subtreeStamp()) {
        note(mine->pixels);
        order += mine->figures;
        reused = true;
        return;
      }
      // What it found below holds only while this clip itself stayed as it was.
      forceBelow = forced || made || !mine->complete || mine->drawn != c.drawnStamp();
      *mine = {{}, 0, c.drawnStamp(), c.subtreeStamp(), false};
    }
    double alpha = parentAlpha * c.alpha();
    if (alpha <= 0.0) return;
    bool pushed = false;
    if (mk) {
      masked = true;
      std::vector<MaskPart> parts;
      collectMask(*mk, parentM * mk->localMatrix(), parts);
      if (reaches) {
        // A mask moving uncovers or covers its clip where it was and where it is.
        Rect r;
        for (auto& part : parts) r.unite(partReach(part));
        (*reaches)[mk].pixels = r;
      }
      // Nothing of a clip shows outside its mask: a mask wholly off the output hides it all.
      if (!maskSeen(parts)) return;
      if (!collecting) {
        p.pushMask(parts);
        pushed = true;
      }
    }
    // A halo spreads about its blur (in output pixels) around the figures; three times that
    // keeps any painter's halo inside the reach.
    double glowReach = c.glow ? 3 * std::max(c.glow->blurX, c.glow->blurY) * scaleOf(parentM) + 4 : 0;
    if (c.glow && !haloPass && !collecting) {
      p.beginHalo(*c.glow, scaleOf(parentM));
      content(c, m, alpha, true, masked, glowReach);
      p.endHalo();
    }
    if (mine) {
      // The reach of this clip's drawing, its halo's included, for the next redraw.
      Rect here, *outer = reachHere;
      reachHere = &here;
      bool outerForced = forced;
      forced = forceBelow;
      size_t first = order;
      content(c, m, alpha, haloPass, masked, std::max(haloReach, glowReach));
      forced = outerForced;
      reachHere = outer;
      mine->pixels = here;
      mine->figures = order - first;
      mine->complete = true;
      note(here);
    } else {
      content(c, m, alpha, haloPass, masked, haloReach);
    }
    if (pushed) p.popMask();
  }

  // Where a figure's paint can land, grown by its stroke (mitred corners reach twice the half
  // width), its soft rim (two pixels at a sharp corner) and a margin.
  static Rect reachOf(Rect local, const Matrix& m, double lineWidth, double extra) {
    // A level line has no height (an upright one no width): its box still has a place, which
    // applyBounds would drop.
    Rect r = m.applyBounds({local.x, local.y, std::max(local.w, 1e-9), std::max(local.h, 1e-9)});
    double g = std::max(lineWidth * scaleOf(m), 1.0) + 4 + extra;
    return {r.x - g, r.y - g, r.w + 2 * g, r.h + 2 * g};
  }

  static Rect ownBox(const Shape& s) {
    if (s.kind != ShapeKind::Polygon && s.kind != ShapeKind::Line) return s.box;
    if (s.points.empty()) return {};
    double l = s.points[0].x, t = s.points[0].y, r = l, b = t;
    for (auto& q : s.points) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      r = std::max(r, q.x);
      b = std::max(b, q.y);
    }
    return {l, t, r - l, b - t};
  }

  static Rect partReach(const MaskPart& part) {
    const Shape& s = *part.shape;
    return reachOf(ownBox(s), part.m, s.stroke ? s.strokeWidth : 0, 0);
  }

  bool maskSeen(const std::vector<MaskPart>& parts) const {
    for (auto& part : parts)
      if (inArea(partReach(part))) return true;
    return false;
  }

  // A figure with neither a fill nor a stroke that shows (a tap area) paints nothing, glow
  // included.
  static bool paints(const Shape& s) {
    if (s.kind == ShapeKind::Line) return s.stroke.has_value();
    return (s.fill && s.fill->a > 0) || (s.stroke && s.stroke->a > 0);
  }

  // Texts are laid out by the painter and may overflow their box (a long word, more lines than
  // fit): one is left out only when even a box grown by its own size and a few lines all round
  // lies off the output.
  bool textSeen(const Rect& box, double fontSize, const Matrix& m) const {
    double g = box.w + box.h + 4 * fontSize;
    Rect r = m.applyBounds({box.x - g, box.y - g, box.w + 2 * g, box.h + 2 * g});
    return inArea(r);
  }

  void noteText(const std::string& text, const Rect& box, double fontSize, const Matrix& m, double extra) {
    if (reachHere && !text.empty()) note(reachOf(textPaint(text, box, fontSize), m, 0, extra));
  }

  void shape(const Shape& s, const Matrix& m, double alpha, bool haloPass, bool masked, double haloReach) {
    if (!haloPass) ++order;
    if (!paints(s)) return;
    if (collecting) {
      if (reachHere) note(reachOf(ownBox(s), m, s.stroke ? s.strokeWidth : 0, haloReach));
      if (alpha == 1.0 && !masked && s.kind == ShapeKind::Rect && s.fill && s.fill->a == 255 && axisAligned(m)) {
        Rect r = m.applyBounds(s.box);
        Cover cv{order, std::ceil(r.x), std::ceil(r.y), std::floor(r.right()), std::floor(r.bottom())};
        if (cv.r > cv.l && cv.b > cv.t) covers.push_back(cv);
      }
      return;
    }
    if (hidden(reachOf(ownBox(s), m, s.stroke ? s.strokeWidth : 0, haloPass ? haloReach : 0))) return;
    p.shape(s, m, alpha);
  }

  void content(const Clip& c, const Matrix& m, double alpha, bool haloPass, bool masked, double haloReach) {
    if (auto* s = c.shape()) {
      if (s->kind == ShapeKind::Text) {
        // Texts are laid out by the painter and may overflow their box: always drawn.
        if (collecting) noteText(s->text, s->box, s->fontSize, m, haloReach);
        if (!collecting && textSeen(s->box, s->fontSize, m)) {
          TextRun run{&s->text, s->box, s->fontSize, s->fill.value_or(Color{}), s->align, s->bold, &c};
          p.text(run, m, alpha);
        }
      } else {
        shape(*s, m, alpha, haloPass, masked, haloReach);
      }
    }
    if (auto* t = c.text(); t && collecting) noteText(t->text, t->box, t->fontSize, m, haloReach);
    if (auto* t = c.text(); t && !t->text.empty() && !collecting && textSeen(t->box, t->fontSize, m)) {
      TextRun run{&t->text, t->box, t->fontSize, t->color, t->align, t->bold, &c};
      p.text(run, m, alpha);
    }
    if (auto& segs = c.graphics().segments(); !segs.empty()) {
      if (!haloPass) ++order;
      if (collecting && reachHere) note(linesReach(segs, m, haloReach));
      if (!collecting && !linesHidden(segs, m, haloPass ? haloReach : 0)) p.lines(c.graphics(), m, alpha);
    }
    for (auto& ch : c.children()) one(*ch, m, m * ch->localMatrix(), alpha, haloPass, masked, haloReach);
  }

  bool linesHidden(const std::vector<Graphics::Segment>& segs, const Matrix& m, double extra) const {
    return hidden(linesReach(segs, m, extra));
  }

  static Rect linesReach(const std::vector<Graphics::Segment>& segs, const Matrix& m, double extra) {
    double l = segs[0].from.x, t = segs[0].from.y, r = l, b = t, w = 0;
    for (auto& sg : segs) {
      for (Point q : {sg.from, sg.to}) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        r = std::max(r, q.x);
        b = std::max(b, q.y);
      }
      w = std::max(w, sg.width);
    }
    return reachOf({l, t, r - l, b - t}, m, w, extra);
  }

  void collect(const Clip& root, const Matrix& parentM, const Matrix& m) {
    collecting = true;
    one(root, parentM, m, 1.0, false, false, 0);
    collecting = false;
    order = 0;
  }

  void run(const Clip& root, const Matrix& parentM, const Matrix& m) {
    if (skipHidden) collect(root, parentM, m);
    one(root, parentM, m, 1.0, false, false, 0);
  }
};

// Whole output pixels around each rectangle; those that overlap (or nearly touch) made one, and
// at most a few kept (a canvas clips to each of them).
std::vector<Rect> pixelArea(std::vector<Rect> rects, const Rect& output) {
  std::vector<Rect> out;
  for (Rect r : rects) {
    r = r.intersection(output);
    if (r.empty()) continue;
    double l = std::floor(r.x), t = std::floor(r.y);
    out.push_back({l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t});
  }
  constexpr size_t kMostRects = 4;
  constexpr double kNear = 8;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < out.size() && !merged; ++i)
      for (size_t j = i + 1; j < out.size() && !merged; ++j) {
        Rect a = out[i], grown{a.x - kNear, a.y - kNear, a.w + 2 * kNear, a.h + 2 * kNear};
        if (grown.intersects(out[j])) {
          out[i].unite(out[j]);
          out.erase(out.begin() + long(j));
          merged = true;
        }
      }
    if (!merged && out.size() > kMostRects) {
      // The pair whose union adds the least.
      size_t bi = 0, bj = 1;
      double best = 1e300;
      for (size_t i = 0; i < out.size(); ++i)
        for (size_t j = i + 1; j < out.size(); ++j) {
          Rect u = out[i];
          u.unite(out[j]);
          double cost = u.w * u.h - out[i].w * out[i].h - out[j].w * out[j].h;
          if (cost < best) best = cost, bi = i, bj = j;
        }
      out[bi].unite(out[bj]);
      out.erase(out.begin() + long(bj));
      merged = true;
    }
  }
  return out;
}
}  // namespace

namespace {
constexpr double kEverywhere = 1e300;
}

void drawClip(const Clip& clip, const Matrix& m, Painter& painter, bool skipHidden) {
  Walk w(painter, skipHidden, {-kEverywhere / 2, -kEverywhere / 2, kEverywhere, kEverywhere});
  w.run(clip, m * clip.localMatrix().inverse(), m);
}

void drawStage(Stage& stage, Painter& painter, const Matrix& view, bool skipHidden) {
  // The root is drawn untransformed, as the hit test treats it.
  Walk w(painter, skipHidden, view.applyBounds({0, 0, stage.width(), stage.height()}));
  w.run(stage.root(), view, view);
}

std::vector<Rect> drawStageChanges(Stage& stage, Painter& painter, const Matrix& view, bool skipHidden, Redraw& last) {
  Rect output = view.applyBounds({0, 0, stage.width(), stage.height()});
  Stage::ShownChanges changes = stage.takeShownChanges();
  const Matrix& v = last.view_;
  bool sameView =
      v.a == view.a && v.b == view.b && v.c == view.c && v.d == view.d && v.tx == view.tx && v.ty == view.ty;
  bool whole = last.whole_ || changes.all || !sameView;
  std::unordered_map<const Clip*, Redraw::Reach>& reaches = last.reaches_;
  // Each changed clip where it was drawn last time and where it is drawn now: everywhere else
  // the same figures land on the same pixels in the same order.
  std::vector<Rect> area;
  if (whole) {
    area = {output};
  } else {
    for (const Clip* c : changes.clips)
      if (auto it = reaches.find(c); it != reaches.end()) area.push_back(it->second.pixels);
  }
  // Walked whole when drawn whole; made anew only when gone clips crowd it (its entries are
  // otherwise found again, not made again, which costs a drawing of everything far less).
  bool anew = reaches.size() > 2 * last.walked_ + 256;
  if (anew) reaches.clear();
  Walk w(painter, skipHidden, output);
  w.reaches = &reaches;
  w.forced = whole;
  w.collect(stage.root(), view, view);
  w.reaches = nullptr;
  w.forced = false;
  if (whole || anew) last.walked_ = w.reached;
  if (!whole)
    for (const Clip* c : changes.clips)
      if (auto it = reaches.find(c); it != reaches.end()) area.push_back(it->second.pixels);
  area = pixelArea(std::move(area), output);
  last.view_ = view;
  last.whole_ = false;
  if (area.empty()) return area;
  w.area = &area;
  w.skipping = &reaches;
  if (skipHidden && w.reused) {
    // The covers of the subtrees passed over: only those reaching into the area can hide what
    // is drawn there.
    w.covers.clear();
    w.collect(stage.root(), view, view);
  }
  painter.beginArea(area);
  w.one(stage.root(), view, view, 1.0, false, false, 0);
  painter.endArea();
  return area;
}

Matrix exactFit(double stageW, double stageH, double outW, double outH) {
  double sx = stageW > 0 ? outW / stageW : 1, sy = stageH > 0 ? outH / stageH : 1;
  return Matrix{sx, 0, 0, sy, 0, 0};
}

}  // namespace platform::render
