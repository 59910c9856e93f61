#pragma once
// Paints the display tree on a browser canvas through Canvas 2D (web/canvas.js). The canvas
// draws curves, anti-aliasing, clipping and blurred shadows itself, so the figures go across
// as they are: each with its matrix, masks as clip paths, a glow as the shadow of the figures.
#include <vector>

#include "platform/display/stage.h"
#include "platform/render/draw_tree.h"
#include "platform/render/painter.h"

namespace platform::render {

class CanvasPainter final : public Painter {
 public:
  // Draws what changed since `last` drew (all of it the first time) of the stage scaled to the
  // canvas's outW x outH pixels, clipped to the rectangles that change (draw_tree.h).
  std::vector<Rect> drawFrame(Stage& stage, int outW, int outH, Redraw& last);
  void beginArea(const std::vector<Rect>& rects) override;
  void endArea() override;

 private:
  std::vector<double> pts_, fillGrad_, strokeGrad_;  // a figure's numbers on their way across

  void shape(const Shape& s, const Matrix& m, double alpha) override;
  void text(const TextRun& t, const Matrix& m, double alpha) override;
  void lines(const Graphics& g, const Matrix& m, double alpha) override;
  void pushMask(const std::vector<MaskPart>& parts) override;
  void popMask() override;
  void beginHalo(const Glow& g, double scale) override;
  void endHalo() override;
};

}  // namespace platform::render
