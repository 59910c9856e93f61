#include "platform/render/draw_tree.h"

#include <cmath>

#include "platform/render/outline.h"

namespace platform::render {

namespace {
// A mask clips by its figures, drawn or not, visible or not: the same rule the hit test keeps.
void collectMask(const Clip& k, const Matrix& km, std::vector<MaskPart>& out) {
  if (auto* s = k.shape()) out.push_back({s, km});
  for (auto& ch : k.children()) collectMask(*ch, km * ch->localMatrix(), out);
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
  bool collecting = false;
  size_t order = 0;
  std::vector<Cover> covers;

  // A figure of the normal pass reaching at most these output pixels (anti-aliased rims, mitred
  // corners and halos included, with room to spare) is hidden when a later cover holds them.
  bool hidden(Rect reach) const {
    if (!reach.intersects(output)) return true;
    if (!skipHidden) return false;
    for (auto& c : covers)
      if (c.order > order && reach.x >= c.l && reach.y >= c.t && reach.right() <= c.r && reach.bottom() <= c.b)
        return true;
    return false;
  }

  void one(const Clip& c, const Matrix& parentM, const Matrix& m, double parentAlpha, bool haloPass, bool masked,
           double haloReach) {
    if (!c.visible() || c.isMask()) return;
    double alpha = parentAlpha * c.alpha();
    if (alpha <= 0.0) return;
    bool pushed = false;
    if (Clip* mk = c.mask()) {
      masked = true;
      std::vector<MaskPart> parts;
      collectMask(*mk, parentM * mk->localMatrix(), parts);
      // Nothing of a clip shows outside its mask: a mask wholly off the output hides it all.
      if (!maskSeen(parts)) return;
      if (!collecting) {
        p.pushMask(parts);
        pushed = true;
      }
    }
    if (c.glow && !haloPass && !collecting) {
      p.beginHalo(*c.glow, scaleOf(parentM));
      // A halo spreads about its blur (in output pixels) around the figures; three times that
      // keeps any painter's halo inside the reach.
      double reach = 3 * std::max(c.glow->blurX, c.glow->blurY) * scaleOf(parentM) + 4;
      content(c, m, alpha, true, masked, reach);
      p.endHalo();
    }
    content(c, m, alpha, haloPass, masked, haloReach);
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

  bool maskSeen(const std::vector<MaskPart>& parts) const {
    for (auto& part : parts) {
      const Shape& s = *part.shape;
      if (reachOf(ownBox(s), part.m, s.stroke ? s.strokeWidth : 0, 0).intersects(output)) return true;
    }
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
    return r.intersects(output);
  }

  void shape(const Shape& s, const Matrix& m, double alpha, bool haloPass, bool masked, double haloReach) {
    if (!haloPass) ++order;
    if (!paints(s)) return;
    if (collecting) {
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
        if (!collecting && textSeen(s->box, s->fontSize, m)) {
          TextRun run{&s->text, s->box, s->fontSize, s->fill.value_or(Color{}), s->align, s->bold, &c};
          p.text(run, m, alpha);
        }
      } else {
        shape(*s, m, alpha, haloPass, masked, haloReach);
      }
    }
    if (auto* t = c.text(); t && !t->text.empty() && !collecting && textSeen(t->box, t->fontSize, m)) {
      TextRun run{&t->text, t->box, t->fontSize, t->color, t->align, t->bold, &c};
      p.text(run, m, alpha);
    }
    if (auto& segs = c.graphics().segments(); !segs.empty()) {
      if (!haloPass) ++order;
      if (!collecting && !linesHidden(segs, m, haloPass ? haloReach : 0)) p.lines(c.graphics(), m, alpha);
    }
    for (auto& ch : c.children()) one(*ch, m, m * ch->localMatrix(), alpha, haloPass, masked, haloReach);
  }

  bool linesHidden(const std::vector<Graphics::Segment>& segs, const Matrix& m, double extra) const {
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
    return hidden(reachOf({l, t, r - l, b - t}, m, w, extra));
  }

  void run(const Clip& root, const Matrix& parentM, const Matrix& m) {
    if (skipHidden) {
      collecting = true;
      one(root, parentM, m, 1.0, false, false, 0);
      collecting = false;
      order = 0;
    }
    one(root, parentM, m, 1.0, false, false, 0);
  }
};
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

Matrix exactFit(double stageW, double stageH, double outW, double outH) {
  double sx = stageW > 0 ? outW / stageW : 1, sy = stageH > 0 ? outH / stageH : 1;
  return Matrix{sx, 0, 0, sy, 0, 0};
}

}  // namespace platform::render
