/*
 * Turns the walk of the display tree into calls on a JavaScript canvas object, with no drawing
 * done in C++. drawFrame starts the frame and hands this painter to drawStageChanges, which calls
 * back into the overrides: beginArea, then figures, texts, lines, masks and halos in drawing
 * order, then endArea. Matrices cross as six numbers, colours as packed integers, and points and
 * gradients as flat runs of doubles. The member buffers holding those runs are refilled for the
 * next figure or mask part, so their contents count only during the call that passes them.
 */
#include "platform/render/canvas/canvas_painter.h"

#include <emscripten.h>

#include <cmath>
#include <vector>

#include "platform/render/draw_tree.h"

namespace platform::render {

namespace {
// Red ends in the top byte and alpha in the lowest: 255, 128, 0 at alpha 255 gives 0xFF8000FF. No
// colour gives 0, the same number as transparent black, so the receiver cannot tell the two apart.
uint32_t packed(const std::optional<Color>& c) {
  if (!c) return 0;
  return uint32_t(c->r) << 24 | uint32_t(c->g) << 16 | uint32_t(c->b) << 8 | c->a;
}

// radial, x1 y1 x2 y2 (or cx cy 0 0), radius, then each stop's place and packed colour.
void gradientNumbers(const std::optional<Gradient>& g, std::vector<double>& out) {
  // Clearing first makes an absent gradient an empty run, which trjs_shape passes on as null. Both
  // kinds fill six numbers before the stops, so stops start at index 6 and two of them make ten
  // numbers in all.
  out.clear();
  if (!g) return;
  out.push_back(g->radial ? 1.0 : 0.0);
  if (g->radial)
    out.insert(out.end(), {g->centre.x, g->centre.y, 0, 0, g->radius});
  else
    out.insert(out.end(), {g->from.x, g->from.y, g->to.x, g->to.y, 0});
  for (auto& st : g->stops) out.insert(out.end(), {st.offset, double(packed(st.color))});
}

void pointNumbers(const Shape& s, std::vector<double>& out) {
  // Shapes without points leave this empty, and the JavaScript side then gets its shared `none`
  // instead of a view.
  out.clear();
  for (auto& p : s.points) out.insert(out.end(), {p.x, p.y});
}
}  // namespace

// The JavaScript side lives in web/canvas.js (Module.trCanvas); these calls only hand it numbers.
// The bodies below are JavaScript, which the C++ formatter would break (=== into == =).
// clang-format off
EM_JS(void, trjs_begin, (), { Module.trCanvas.begin(); });
// A pointer is a byte address while HEAPF64 counts 8-byte doubles, hence the shift by 3. subarray
// makes a view of C++ memory, not a copy, so it must be read before the call returns.
EM_JS(void, trjs_area, (const double* rects, int n),
      { Module.trCanvas.area(HEAPF64.subarray(rects >> 3, (rects >> 3) + 4 * n)); });
EM_JS(void, trjs_area_end, (), { Module.trCanvas.areaEnd(); });
// `n` counts points, two doubles each, but the gradient counts are doubles. WebAssembly hands
// 32-bit integers to JavaScript as signed, so a fill with red of 128 or more arrives negative;
// stop colours travel as doubles and stay positive.
EM_JS(void, trjs_shape,
      (int kind, double a, double b, double c, double d, double tx, double ty, double x, double y, double w, double h,
       double radius, const double* pts, int n, uint32_t fill, uint32_t stroke, double width, double alpha,
       const double* fillGrad, int fillGradN, const double* strokeGrad, int strokeGradN, uint32_t shadow, double sdx,
       double sdy, double sblur),
      {
        Module.trCanvas.shape(kind, a, b, c, d, tx, ty, x, y, w, h, radius,
                              n ? HEAPF64.subarray(pts >> 3, (pts >> 3) + 2 * n) : Module.trCanvas.none, fill, stroke, width, alpha,
                              fillGradN ? HEAPF64.subarray(fillGrad >> 3, (fillGrad >> 3) + fillGradN) : null,
                              strokeGradN ? HEAPF64.subarray(strokeGrad >> 3, (strokeGrad >> 3) + strokeGradN) : null,
                              shadow, sdx, sdy, sblur);
      });
EM_JS(void, trjs_text,
      (const char* text, double a, double b, double c, double d, double tx, double ty, double x, double y, double w,
       double h, double size, uint32_t color, int align, int bold, double alpha),
      { Module.trCanvas.text(UTF8ToString(text), a, b, c, d, tx, ty, x, y, w, h, size, color, align, bold, alpha); });
EM_JS(void, trjs_line,
      (double a, double b, double c, double d, double tx, double ty, double x1, double y1, double x2, double y2,
       double width, uint32_t color, double alpha),
      { Module.trCanvas.line(a, b, c, d, tx, ty, x1, y1, x2, y2, width, color, alpha); });
EM_JS(void, trjs_mask_begin, (), { Module.trCanvas.maskBegin(); });
EM_JS(void, trjs_mask_part,
      (int kind, double a, double b, double c, double d, double tx, double ty, double x, double y, double w, double h,
       double radius, const double* pts, int n, double grow),
      {
        Module.trCanvas.maskPart(kind, a, b, c, d, tx, ty, x, y, w, h, radius,
                                 n ? HEAPF64.subarray(pts >> 3, (pts >> 3) + 2 * n) : Module.trCanvas.none, grow);
      });
EM_JS(void, trjs_mask_end, (), { Module.trCanvas.maskEnd(); });
EM_JS(void, trjs_pop_mask, (), { Module.trCanvas.popMask(); });
EM_JS(void, trjs_halo, (uint32_t color, double blur), { Module.trCanvas.halo(color, blur); });
EM_JS(void, trjs_halo_end, (), { Module.trCanvas.haloEnd(); });
// clang-format on

std::vector<Rect> CanvasPainter::drawFrame(Stage& stage, int outW, int outH, Redraw& last) {
  // Runs even when nothing changed; the walk then returns an empty list without calling beginArea
  // or endArea.
  trjs_begin();
  // Its anti-aliased edges stay inside the reach the walk allows a figure, so figures under a
  // later opaque cover are left out here too.
  return drawStageChanges(stage, *this, exactFit(stage.width(), stage.height(), outW, outH), true, last);
}

void CanvasPainter::beginArea(const std::vector<Rect>& rects) {
  // Four doubles a rectangle, while the count passed on is of rectangles: two of them send eight
  // numbers and n = 2.
  std::vector<double> n;
  for (auto& r : rects) n.insert(n.end(), {r.x, r.y, r.w, r.h});
  trjs_area(n.data(), int(rects.size()));
}

void CanvasPainter::endArea() { trjs_area_end(); }

void CanvasPainter::shape(const Shape& s, const Matrix& m, double alpha) {
  pointNumbers(s, pts_);
  // A fully transparent fill is a tap area: nothing to draw.
  std::optional<Color> fill = s.fillGradient || (s.fill && s.fill->a > 0) ? s.fill : std::nullopt;
  gradientNumbers(s.fillGradient, fillGrad_);
  gradientNumbers(s.strokeGradient, strokeGrad_);
  // The shadow's offset and blur keep their direction on screen (scaled, never turned); a
  // canvas blur of B spreads an edge about as far as the software painter's fade of 1.25 B.
  double px = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  // A shadow needs a fill that shows: a figure with just a stroke, or a transparent tap area,
  // sends 0. With a matrix that scales by 2, dx 3 becomes 6 and blur 5 becomes 5 * 2 * 0.8 = 8.
  uint32_t shadow = s.shadow && fill ? packed(s.shadow->color) : 0;
  double sdx = s.shadow ? s.shadow->dx * px : 0, sdy = s.shadow ? s.shadow->dy * px : 0;
  double sblur = s.shadow ? s.shadow->blur * px * 0.8 : 0;
  trjs_shape(int(s.kind), m.a, m.b, m.c, m.d, m.tx, m.ty, s.box.x, s.box.y, s.box.w, s.box.h, s.radius, pts_.data(),
             int(s.points.size()), packed(fill), packed(s.stroke), s.strokeWidth, alpha, fillGrad_.data(),
             int(fillGrad_.size()), strokeGrad_.data(), int(strokeGrad_.size()), shadow, sdx, sdy, sblur);
}

void CanvasPainter::text(const TextRun& t, const Matrix& m, double alpha) {
  // A run borrows its string by pointer, so null is checked before the text is read.
  if (!t.text || t.text->empty()) return;
  trjs_text(t.text->c_str(), m.a, m.b, m.c, m.d, m.tx, m.ty, t.box.x, t.box.y, t.box.w, t.box.h, t.fontSize,
            packed(t.color), int(t.align), t.bold ? 1 : 0, alpha);
}

void CanvasPainter::lines(const Graphics& g, const Matrix& m, double alpha) {
  // Segments cross one by one because each has its own width and colour.
  for (auto& s : g.segments())
    trjs_line(m.a, m.b, m.c, m.d, m.tx, m.ty, s.from.x, s.from.y, s.to.x, s.to.y, s.width, packed(s.color), alpha);
}

void CanvasPainter::pushMask(const std::vector<MaskPart>& parts) {
  trjs_mask_begin();
  for (auto& part : parts) {
    const Shape& s = *part.shape;
    // The one buffer serves all parts in turn, so a part's points are overwritten by the next
    // part's.
    pointNumbers(s, pts_);
    const Matrix& m = part.m;
    // The last number widens the clip by the half of the stroke that lies outside the outline: a
    // stroke 6 wide grows it by 3, no stroke by 0.
    trjs_mask_part(int(s.kind), m.a, m.b, m.c, m.d, m.tx, m.ty, s.box.x, s.box.y, s.box.w, s.box.h, s.radius,
                   pts_.data(), int(s.points.size()), s.stroke ? s.strokeWidth / 2 : 0);
  }
  trjs_mask_end();
}

void CanvasPainter::popMask() { trjs_pop_mask(); }

void CanvasPainter::beginHalo(const Glow& g, double scale) {
  // The glow's colour has no alpha byte, so it moves up 8 bits to make room: 0xFF8000 at alpha 0.5
  // becomes 0xFF80007F. The clamp keeps alpha from spilling into blue.
  uint32_t rgba = (g.color & 0xFFFFFF) << 8 | uint32_t(std::clamp(g.alpha, 0.0, 1.0) * 255);
  // The larger blur serves both directions. Strength widens the halo only above 2: blurs 6 and 4
  // at scale 2 with strength 4 give 6 * 2 * 2 = 24.
  trjs_halo(rgba, std::max(g.blurX, g.blurY) * scale * std::max(1.0, g.strength * 0.5));
}

void CanvasPainter::endHalo() { trjs_halo_end(); }

}  // namespace platform::render
