// The software path's painter against cairo's: the same game page drawn by the project's own
// rasterizer (rasterizer.h, through the SDL painter) and by cairo into an image of the same size,
// texts left out of both (each lays them out with its own font code). Reports the time per page
// and how many pixels the two pictures differ in, to choose the better at equal pictures.
#include <benchmark/benchmark.h>

#if TR_HAVE_RENDER && TR_HAVE_CAIRO
#include <cairo.h>

#include <cstdlib>

#include "bench/bench_game.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/render/draw_tree.h"
#include "platform/render/outline.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/tap_check.h"

namespace {

using namespace platform;
using namespace platform::render;

// Points go through the shape's matrix before cairo gets them and cairo's own transform stays the
// identity, so line widths and gradients are brought to canvas scale by hand. The context is
// borrowed: cairoPage makes it and destroys it.
class CairoPainter final : public Painter {
 public:
  explicit CairoPainter(cairo_t* cr) : cr_(cr) {}
  void shape(const Shape& s, const Matrix& m, double alpha) override {
    if (halo_) return;  // glows are left out: cairo has no blur of its own
    std::vector<Point> pts = outline(s, m);
    if (pts.size() < 2) return;
    path(pts, s.kind != ShapeKind::Line);
    double px = scaleOf(m);
    if (s.kind != ShapeKind::Line && (s.fillGradient || (s.fill && s.fill->a > 0))) {
      paint(s.fillGradient, *s.fill, m, alpha);
      // Even-odd leaves a hole where an outline covers the same area twice.
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
      // A shape with a stroke keeps its path for the stroke below; cairo_fill would clear it.
      s.stroke ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    }
    if (s.stroke && s.stroke->a > 0) {
      paint(s.strokeGradient, *s.stroke, m, alpha);
      // The points are already scaled but the pen is not, hence the factor, with a floor of one
      // pixel: a stroke of 0.5 at scale 1.5 gives 0.75 and is drawn 1 wide.
      cairo_set_line_width(cr_, std::max(s.strokeWidth * px, 1.0));
      cairo_set_line_join(cr_, s.kind == ShapeKind::Polygon || s.kind == ShapeKind::Line ? CAIRO_LINE_JOIN_ROUND
                                                                                         : CAIRO_LINE_JOIN_MITER);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr_);
    }
    // A fully transparent stroke, or a shape with nothing to paint, leaves its path behind;
    // cairo_move_to would only add to it, and the next shape would be painted together with it.
    cairo_new_path(cr_);
  }
  void text(const TextRun&, const Matrix&, double) override {}
  void lines(const Graphics& g, const Matrix& m, double alpha) override {
    for (auto& seg : g.segments()) {
      path({m.apply(seg.from), m.apply(seg.to)}, false);
      colour(seg.color, alpha);
      cairo_set_line_width(cr_, std::max(seg.width * scaleOf(m), 1.0));
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr_);
    }
  }
  void pushMask(const std::vector<MaskPart>& parts) override {
    // The saved state is what popMask restores, so the two calls must pair up; a mask pushed
    // inside another narrows it further.
    cairo_save(cr_);
    for (auto& part : parts) {
      std::vector<Point> pts = outline(*part.shape, part.m);
      if (pts.size() >= 3) path(pts, true);
    }
    // The parts form one path and clip together. If none had three points the path is empty, and
    // nothing is drawn until popMask.
    cairo_clip(cr_);
  }
  void popMask() override { cairo_restore(cr_); }
  void beginHalo(const Glow&, double) override { halo_ = true; }
  void endHalo() override { halo_ = false; }

 private:
  void path(const std::vector<Point>& pts, bool closed) {
    cairo_move_to(cr_, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
    if (closed) cairo_close_path(cr_);
  }
  void colour(Color c, double alpha) {
    cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0 * alpha);
  }
  // Only sets the source for the fill or stroke that follows; alpha is multiplied into every stop,
  // as colour() does for a plain colour.
  void paint(const std::optional<Gradient>& g, Color c, const Matrix& m, double alpha) {
    if (!g) return colour(c, alpha);
    cairo_pattern_t* p =
        g->radial ? cairo_pattern_create_radial(g->centre.x, g->centre.y, 0, g->centre.x, g->centre.y, g->radius)
                  : cairo_pattern_create_linear(g->from.x, g->from.y, g->to.x, g->to.y);
    for (auto& st : g->stops)
      cairo_pattern_add_color_stop_rgba(p, st.offset, st.color.r / 255.0, st.color.g / 255.0, st.color.b / 255.0,
                                        st.color.a / 255.0 * alpha);
    // cairo's pattern matrix leads from the canvas to the gradient, so it takes the inverse: under
    // a scale of 2, canvas x 100 looks up gradient x 50.
    Matrix back = m.inverse();
    cairo_matrix_t cm{back.a, back.b, back.c, back.d, back.tx, back.ty};
    cairo_pattern_set_matrix(p, &cm);
    cairo_set_source(cr_, p);
    // The context holds its own reference to the pattern, so this one can go at once.
    cairo_pattern_destroy(p);
  }
  cairo_t* cr_;
  bool halo_ = false;
};

struct Page : bench::BenchGame {
  Page() : BenchGame(std::getenv("TR_BENCH_ASSETS")) {
    if (!error.empty()) return;
    game->shell->start();
    // Each step runs only if the one before it succeeded, and the one that fails leaves its reason
    // in `error`.
    if (!until("a2") || !tap("play_btn") || !until("a3") || !tap("next_btns") || !until("a6")) return;
    frames(60);
  }
  // Steps frames until the label is reached and input is unlocked, since a tap follows. Gives up
  // after 600 frames, or at once when there is no main clip.
  bool until(const std::string& label) {
    ClipPtr main = replay::mainClip(*stage);
    for (int i = 0; i < 30 * 20 && main; ++i) {
      if (main->currentLabel() == label && !replay::inputLocked(*stage)) return true;
      frame();
    }
    error = "the game did not reach its page " + label;
    return false;
  }
  bool tap(const std::string& p) {
    replay::TapCheck t = replay::checkTap(*stage, p, replay::TapNeed::Handler);
    if (!t.ready) {
      error = "cannot tap " + p + ": " + t.reason;
      return false;
    }
    stage->pointerDown(t.point);
    stage->pointerUp(t.point);
    // One frame lets the game act on the tap before the caller looks at it again.
    frame();
    return true;
  }
};

// Times cairo on a page that no longer ticks, then draws the same still page once with the
// project's rasterizer, outside the timing, to count differing pixels.
void cairoPage(benchmark::State& state, bool closeUp) {
  Page page;
  if (page.error.empty() && closeUp && page.tap("MainGameMc/Clip1/m1")) page.frames(30);
  if (!page.error.empty()) return state.SkipWithError(page.error.c_str());
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 480);
  cairo_t* cr = cairo_create(surface);
  CairoPainter painter(cr);
  auto draw = [&] {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    drawStage(*page.stage, painter, exactFit(page.stage->width(), page.stage->height(), 800, 480));
    // Finishes cairo's pending drawing, so that the time covers it and the pixels can be read
    // directly below.
    cairo_surface_flush(surface);
  };
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  // Against the project's own rasterizer without texts: pixels that differ by more than a step.
  SoftwareCanvas canvas(800, 480);
  canvas.painter().setTextsDrawn(false);
  canvas.draw(*page.stage);
  Picture own = canvas.picture();
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface), differ = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 800; ++x) {
      // Rows are stepped by cairo's stride, which may be wider than 800 * 4 bytes.
      const unsigned char* q = data + y * stride + x * 4;  // B G R A
      Color c = own.at(x, y);
      // The largest difference among the three channels decides: 200 against 192 passes, 200
      // against 191 counts.
      if (std::max({std::abs(c.r - q[2]), std::abs(c.g - q[1]), std::abs(c.b - q[0])}) > 8) ++differ;
    }
  state.counters["pixels_differing"] = differ;
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void ownPage(benchmark::State& state, bool closeUp) {
  Page page;
  if (page.error.empty() && closeUp && page.tap("MainGameMc/Clip1/m1")) page.frames(30);
  if (!page.error.empty()) return state.SkipWithError(page.error.c_str());
  SoftwareCanvas canvas(800, 480);
  canvas.painter().setTextsDrawn(false);
  // A draw before the timing keeps the canvas's first-frame work out of the figure.
  canvas.draw(*page.stage);
  for (auto _ : state) {
    canvas.draw(*page.stage);
    benchmark::ClobberMemory();
  }
}

// The benchmarks come in pairs on the same page, so a cairo time is to be read against the
// own-rasterizer time next to it.
void BM_CairoGamePageNoTexts(benchmark::State& s) { cairoPage(s, false); }
void BM_OwnRasterizerGamePageNoTexts(benchmark::State& s) { ownPage(s, false); }
void BM_CairoCloseUpNoTexts(benchmark::State& s) { cairoPage(s, true); }
void BM_OwnRasterizerCloseUpNoTexts(benchmark::State& s) { ownPage(s, true); }
BENCHMARK(BM_CairoGamePageNoTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnRasterizerGamePageNoTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoCloseUpNoTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnRasterizerCloseUpNoTexts)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
