#pragma once
// Paints the display tree on a browser canvas through Canvas 2D (web/canvas.js). The canvas
// draws curves, anti-aliasing, clipping and blurred shadows itself, so the figures go across
// as they are: each with its matrix, masks as clip paths, a glow as the shadow of the figures.
#include "platform/display/stage.h"
#include "platform/render/painter.h"

namespace platform::render {

class CanvasPainter final : public Painter {
 public:
  // Clears the canvas and draws the stage scaled to its outW x outH pixels.
  void drawFrame(Stage& stage, int outW, int outH);

  void shape(const Shape& s, const Matrix& m, double alpha) override;
  void text(const TextRun& t, const Matrix& m, double alpha) override;
  void lines(const Graphics& g, const Matrix& m, double alpha) override;
  void pushMask(const std::vector<MaskPart>& parts) override;
  void popMask() override;
  void beginHalo(const Glow& g, double scale) override;
  void endHalo() override;
};

}  // namespace platform::render
