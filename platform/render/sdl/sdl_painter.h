#pragma once
// Paints the display tree with SDL's renderer: every figure becomes coloured triangles
// (SDL_RenderGeometry) with a soft one-pixel rim, texts become textured quads, masks clip the
// triangles geometrically and a glow becomes a blurred, grown silhouette below the clip.
// The same code serves the window (hardware renderer) and pictures (software renderer).
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "platform/display/stage.h"
#include "platform/render/draw_tree.h"
#include "platform/render/mesh.h"
#include "platform/render/painter.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sdl/text_cache.h"

namespace platform::render {

// Told of every figure and text as it is drawn (halos left out), in drawing order: what a check
// of the texts needs to know of what a player sees.
class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void shapeDrawn(const Shape& s, const Matrix& m, double alpha) = 0;
  // `block` is where the laid-out lines stand in the text's own coordinates; `mask` the region
  // the text is clipped to (nullptr: none).
  virtual void textDrawn(const TextRun& t, const Matrix& m, double alpha, const Rect& block,
                         const ClipRegion* mask) = 0;
};

class SdlPainter final : public Painter {
 public:
  // `direct`, when given, is the software renderer's own surface: triangles are then drawn into
  // it row by row (rasterizer.h) instead of through SDL's triangle routine.
  explicit SdlPainter(SDL_Renderer* renderer, SDL_Surface* direct = nullptr);

  // Clears to the stage colour (unless `clear` is false: a layer over what is there) and draws
  // the whole stage scaled to outW x outH pixels.
  void drawFrame(Stage& stage, int outW, int outH, bool clear = true);
  // Only what changed since `last` drew (draw_tree.h), the rectangles to change cleared first.
  // Into a surface, nothing outside the rectangles changes; through a renderer, the figures
  // reaching into them are drawn past their edges too, within the rectangles' bounds (KeptTarget
  // keeps only the rectangles). Returns the rectangles.
  std::vector<Rect> drawChanges(Stage& stage, int outW, int outH, Redraw& last);
  void beginArea(const std::vector<Rect>& rects) override;
  void endArea() override;
  TextCache& texts() { return texts_; }
  void setObserver(DrawObserver* o) { observer_ = o; }
  // Without texts: the picture of what lies under them.
  void setTextsDrawn(bool on) { textsDrawn_ = on; }
  // Every text in this one opaque colour (nullopt: their own), to find where the letters are.
  void setTextColour(std::optional<Color> c) { textColour_ = c; }

  void shape(const Shape& s, const Matrix& m, double alpha) override;
  void text(const TextRun& t, const Matrix& m, double alpha) override;
  void lines(const Graphics& g, const Matrix& m, double alpha) override;
  void pushMask(const std::vector<MaskPart>& parts) override;
  void popMask() override;
  void beginHalo(const Glow& g, double scale) override;
  void endHalo() override;
  void flush();

  // Triangles sent to SDL in the last frame (for the benchmark's report).
  size_t trianglesLastFrame() const { return trianglesLastFrame_; }

 private:
  void startFrame();
  void endFrame();
  void drawShape(const Shape& s, const Matrix& m, double alpha);
  void castShadow(const Shadow& sh, const std::vector<Point>& pts, double px, double alpha);
  // A figure with a gradient fill or stroke: always triangles, coloured by paintGradient.
  void drawGradients(const Shape& s, const Matrix& m, const std::vector<Point>& pts, double px, double alpha);
  // The colour a figure is painted in: its own, or the glow's while drawing a halo.
  Color tint(Color c, double alpha) const;
  // How far a halo's silhouette grows solid before it fades out.
  double haloSolid() const;
  void fill(const std::vector<Point>& pts, Color c);
  void stroke(const std::vector<Point>& pts, bool closed, double width, Color c, Join join);
  void texturedQuad(SDL_Texture* tex, const Point corners[4], Color tint);
  void reclip();
  // Axis-aligned rectangles (backgrounds, panels, most of a scene) skip the triangle
  // rasterizer: SDL fills them row by row, many times faster in software. False when the
  // current mask is not a plain rectangle, so the rectangle must go the general way.
  bool fillAlignedRect(Rect r, Color c);
  bool maskRect(SDL_Rect& out) const;
  // An opaque convex figure around the axis-aligned `core` it contains: the core is filled as a
  // rectangle, only the rim around it as triangles.
  bool fillAroundCore(const std::vector<Point>& pts, Rect core, Color c);

  // When every figure becomes triangles (not on SDL's software renderer), a figure drawn as it
  // was in the last frame (same shape, place, alpha, glow and mask) reuses its triangles: most
  // of a page stands still, and tessellating it again each frame took most of the frame's time.
  struct CachedFigure {
    Shape shape;
    Matrix m;
    double alpha = 1;
    bool halo = false;
    Glow glow;
    double haloRadius = 0;
    ClipRegion clip;
    std::vector<Vertex> vertices;
    std::vector<int> indices;          // into `vertices`
    unsigned frame = 0;                // the last frame that drew it
    std::shared_ptr<FigureRows> rows;  // drawing into a surface: its rows as rasterized
  };
  bool drawCached(const Shape& s, const Matrix& m, double alpha);
  void remember(const Shape& s, const Matrix& m, double alpha, size_t firstVertex, size_t firstIndex);
  bool sameInputs(const CachedFigure& f, const Shape& s, const Matrix& m, double alpha) const;
  std::unordered_multimap<const Shape*, CachedFigure> cache_;
  unsigned frame_ = 0;
  unsigned flushes_ = 0;

  SDL_Renderer* renderer_;
  DrawObserver* observer_ = nullptr;
  bool textsDrawn_ = true;
  std::optional<Color> textColour_;
  SDL_Surface* direct_;
  bool asTriangles_ = true;
  TextCache texts_;
  MeshBuilder batch_;
  std::vector<BatchFigure> figures_;  // the cached figures in `batch_`
  MeshBuilder quad_;
  std::vector<ClipRegion> masks_;
  // While only part is drawn, SDL draws no pixel outside the rectangles' bounds (null: whole).
  std::optional<SDL_Rect> area_;
  // Drawing only part of a surface: its rectangles, and the pixels of their bounds around them.
  void keepAround(const std::vector<Rect>& rects);
  void putBackAround();
  std::vector<SDL_Rect> areaRects_;
  std::vector<uint8_t> aroundKept_;
  SDL_Rect aroundBox_{};
  bool halo_ = false;
  Glow glow_;
  double haloRadius_ = 0;
  size_t triangles_ = 0, trianglesLastFrame_ = 0;
};

}  // namespace platform::render
