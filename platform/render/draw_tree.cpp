#include "platform/render/draw_tree.h"

#include "platform/render/outline.h"

namespace platform::render {

namespace {
// A mask clips by its figures, drawn or not, visible or not: the same rule the hit test keeps.
void collectMask(const Clip& k, const Matrix& km, std::vector<MaskPart>& out) {
  if (auto* s = k.shape()) out.push_back({s, km});
  for (auto& ch : k.children()) collectMask(*ch, km * ch->localMatrix(), out);
}

void drawContent(const Clip& c, const Matrix& m, double alpha, Painter& p, bool haloPass);

void drawOne(const Clip& c, const Matrix& parentM, const Matrix& m, double parentAlpha, Painter& p, bool haloPass) {
  if (!c.visible() || c.isMask()) return;
  double alpha = parentAlpha * c.alpha();
  if (alpha <= 0.0) return;
  bool masked = false;
  if (Clip* mk = c.mask()) {
    std::vector<MaskPart> parts;
    collectMask(*mk, parentM * mk->localMatrix(), parts);
    p.pushMask(parts);
    masked = true;
  }
  if (c.glow && !haloPass) {
    p.beginHalo(*c.glow, scaleOf(parentM));
    drawContent(c, m, alpha, p, true);
    p.endHalo();
  }
  drawContent(c, m, alpha, p, haloPass);
  if (masked) p.popMask();
}

void drawContent(const Clip& c, const Matrix& m, double alpha, Painter& p, bool haloPass) {
  if (auto* s = c.shape()) {
    if (s->kind == ShapeKind::Text) {
      TextRun run{&s->text, s->box, s->fontSize, s->fill.value_or(Color{}), s->align, s->bold};
      p.text(run, m, alpha);
    } else {
      p.shape(*s, m, alpha);
    }
  }
  if (auto* t = c.text(); t && !t->text.empty()) {
    TextRun run{&t->text, t->box, t->fontSize, t->color, t->align, t->bold};
    p.text(run, m, alpha);
  }
  if (!c.graphics().segments().empty()) p.lines(c.graphics(), m, alpha);
  for (auto& ch : c.children()) drawOne(*ch, m, m * ch->localMatrix(), alpha, p, haloPass);
}
}  // namespace

void drawClip(const Clip& clip, const Matrix& m, Painter& painter) {
  drawOne(clip, m * clip.localMatrix().inverse(), m, 1.0, painter, false);
}

void drawStage(Stage& stage, Painter& painter, const Matrix& view) {
  // The root is drawn untransformed, as the hit test treats it.
  drawOne(stage.root(), view, view, 1.0, painter, false);
}

Matrix exactFit(double stageW, double stageH, double outW, double outH) {
  double sx = stageW > 0 ? outW / stageW : 1, sy = stageH > 0 ? outH / stageH : 1;
  return Matrix{sx, 0, 0, sy, 0, 0};
}

}  // namespace platform::render
