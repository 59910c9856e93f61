/*
 * Turns the stage's shapes, lines, texts and masks into pixels, through an SDL renderer or
 * straight into a surface. Figures gather as triangles in one batch, and flush() hands it over
 * before anything that bypasses it, such as a text, so that the drawing order holds. With
 * `asTriangles_` a shape's triangles are also kept between frames and used again while their
 * inputs are equal. startFrame() and endFrame() bracket a frame, and kept figures it did not use
 * are dropped at its end. The top of the mask stack clips what is drawn, and between beginHalo()
 * and endHalo() figures and texts come out as their glow.
 */
#include "platform/render/sdl/sdl_painter.h"

#include <cmath>
#include <cstring>

#include "platform/render/draw_tree.h"
#include "platform/render/outline.h"
#include "platform/render/rasterizer.h"
#include "platform/render/sdl/glyph_blend.h"

namespace platform::render {

static_assert(sizeof(Color) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

namespace {
// Clamped before the cast, so a factor above 1 cannot wrap round. Half of alpha 255 is 127.5,
// which becomes 128.
Color withAlpha(Color c, double alpha) {
  return {c.r, c.g, c.b, uint8_t(std::lround(std::clamp(c.a * alpha, 0.0, 255.0)))};
}
// Shapes of a mask become convex windows; a concave polygon is cut into its triangles.
void addPieces(const std::vector<Point>& pts, ClipRegion& r) {
  // Fewer than three points enclose nothing and add no window.
  if (pts.size() < 3) return;
  if (isConvex(pts)) {
    r.pieces.push_back(pts);
    return;
  }
  auto tri = triangulate(pts);
  for (size_t i = 0; i + 2 < tri.size(); i += 3)
    r.pieces.push_back({pts[size_t(tri[i])], pts[size_t(tri[i + 1])], pts[size_t(tri[i + 2])]});
}
bool same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }
bool same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool same(const Matrix& a, const Matrix& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
bool same(const Glow& a, const Glow& b) {
  return a.color == b.color && a.alpha == b.alpha && a.blurX == b.blurX && a.blurY == b.blurY &&
         a.strength == b.strength && a.quality == b.quality;
}
// Compares exactly, without tolerance. Whatever changes how a shape is drawn has to be compared
// here, or a kept figure would be drawn in its old look.
bool sameFigure(const Shape& a, const Shape& b) {
  if (a.kind != b.kind || !same(a.box, b.box) || a.radius != b.radius || a.fill != b.fill || a.stroke != b.stroke ||
      a.strokeWidth != b.strokeWidth || a.points.size() != b.points.size() || a.fillGradient != b.fillGradient ||
      a.strokeGradient != b.strokeGradient || a.shadow != b.shadow)
    return false;
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!same(a.points[i], b.points[i])) return false;
  return true;
}
// Depends on the order of pieces and points: the same area listed in another order counts as
// different, which only costs working the figure out again.
bool sameRegion(const ClipRegion& a, const ClipRegion& b) {
  if (a.unlimited != b.unlimited || a.pieces.size() != b.pieces.size()) return false;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    if (a.pieces[i].size() != b.pieces[i].size()) return false;
    for (size_t k = 0; k < a.pieces[i].size(); ++k)
      if (!same(a.pieces[i][k], b.pieces[i][k])) return false;
  }
  return true;
}

// The rectangle of a convex piece, when it is an axis-aligned one.
bool asRect(const Convex& c, Rect& out) {
  if (c.size() != 4) return false;
  double l = c[0].x, r = l, t = c[0].y, b = t;
  for (auto& p : c) {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
  // Each corner must lie on a left or right side and on a top or bottom one. The diamond (1,0)
  // (2,1) (1,2) (0,1) fails at its first corner, whose x is neither 0 nor 2. `out` is written only
  // on success.
  for (auto& p : c) {
    bool onX = std::fabs(p.x - l) < 1e-6 || std::fabs(p.x - r) < 1e-6;
    bool onY = std::fabs(p.y - t) < 1e-6 || std::fabs(p.y - b) < 1e-6;
    if (!onX || !onY) return false;
  }
  out = {l, t, r - l, b - t};
  return true;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, SDL_Surface* direct)
    : renderer_(renderer), direct_(direct), texts_(renderer, direct != nullptr) {
  // SDL's own software renderer walks each triangle's bounding box: for it rectangles stay SDL's
  // fills and long rims are cut short. Everything else (rasterizer.h, a GPU) takes all figures
  // as triangles, whatever their shape, and can then keep them from frame to frame.
  SDL_RendererInfo info{};
  bool sdlSoftware = !direct_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  asTriangles_ = !sdlSoftware;
  if (asTriangles_) batch_.setRimPiece(0);
}

// With `clear` false the stage is blended over what the target already holds.
void SdlPainter::drawFrame(Stage& stage, int outW, int outH, bool clear) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
  }
  startFrame();
  // Opaque rectangles here are filled with their colour alone, so what they hide can be skipped
  // (a close-up's panel over the room).
  drawStage(stage, *this, exactFit(stage.width(), stage.height(), outW, outH), true);
  endFrame();
}

// Nothing is cleared here, unlike in drawFrame(): the white ground comes from beginArea(), for the
// rectangles it is given. `last` carries the state from one call to the next, so the caller must
// keep it.
std::vector<Rect> SdlPainter::drawChanges(Stage& stage, int outW, int outH, Redraw& last) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  startFrame();
  std::vector<Rect> area =
      drawStageChanges(stage, *this, exactFit(stage.width(), stage.height(), outW, outH), true, last);
  endFrame();
  return area;
}

void SdlPainter::beginArea(const std::vector<Rect>& rects) {
  // Opaque white replaces what is there: no blending (SDL blends a fill pixel by pixel).
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  Rect bounds;
  for (auto& r : rects) {
    // The casts drop fractions, so only rectangles on whole pixels are taken exactly.
    SDL_Rect px{int(r.x), int(r.y), int(r.w), int(r.h)};
    SDL_RenderFillRect(renderer_, &px);
    if (bounds.empty())
      bounds = r;
    else
      bounds.unite(r);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The figures reaching into the rectangles are handed over whole; what they paint beyond the
  // rectangles' bounds is thrown away by whoever keeps only the rectangles, so SDL need not fill it.
  area_ = SDL_Rect{int(bounds.x), int(bounds.y), int(bounds.w), int(bounds.h)};
  SDL_RenderSetClipRect(renderer_, &*area_);
  if (direct_) keepAround(rects);
}

void SdlPainter::keepAround(const std::vector<Rect>& rects) {
  // Drawing into the surface, everything lands within the bounds; of them only the rectangles
  // may change, and the rest of the bounds is put back when the area ends.
  areaRects_.clear();
  for (auto& r : rects) areaRects_.push_back(SDL_Rect{int(r.x), int(r.y), int(r.w), int(r.h)});
  aroundKept_.clear();
  // A single rectangle is its own bounds, with nothing around it to keep. `aroundKept_` then stays
  // empty, which tells putBackAround() there is nothing to do.
  if (areaRects_.size() < 2) return;
  SDL_Rect b{0, 0, direct_->w, direct_->h};
  if (!SDL_IntersectRect(&*area_, &b, &b)) return;
  // The white fills queued by beginArea() may not have landed yet. That does not matter: they lie
  // within the rectangles, whose pixels are not put back.
  SDL_LockSurface(direct_);
  const auto* px = static_cast<const uint8_t*>(direct_->pixels);
  for (int y = b.y; y < b.y + b.h; ++y) {
    const uint8_t* row = px + size_t(y) * size_t(direct_->pitch) + size_t(b.x) * 4;
    aroundKept_.insert(aroundKept_.end(), row, row + size_t(b.w) * 4);
  }
  SDL_UnlockSurface(direct_);
  aroundBox_ = b;
}

void SdlPainter::putBackAround() {
  if (aroundKept_.empty()) return;
  // What SDL still has queued must land before the old pixels return, or it would paint over them
  // afterwards.
  SDL_RenderFlush(renderer_);
  SDL_LockSurface(direct_);
  auto* px = static_cast<uint8_t*>(direct_->pixels);
  const SDL_Rect& b = aroundBox_;
  for (int y = b.y; y < b.y + b.h; ++y) {
    uint8_t* row = px + size_t(y) * size_t(direct_->pitch);
    const uint8_t* kept = &aroundKept_[size_t(y - b.y) * size_t(b.w) * 4];
    // The columns of this row that no rectangle holds.
    for (int x = b.x; x < b.x + b.w;) {
      int next = b.x + b.w, skip = x;
      for (const SDL_Rect& r : areaRects_)
        if (y >= r.y && y < r.y + r.h) {
          if (x >= r.x && x < r.x + r.w) skip = std::max(skip, r.x + r.w);
          if (r.x > x) next = std::min(next, r.x);
        }
      if (skip > x) {
        x = skip;
        continue;
      }
      std::memcpy(row + size_t(x) * 4, kept + size_t(x - b.x) * 4, size_t(next - x) * 4);
      x = next;
    }
  }
  SDL_UnlockSurface(direct_);
  aroundKept_.clear();
}

// The order matters: flush() reads `area_` to limit the rasterizer, and the surroundings can be
// put back only once the last figures have painted over them.
void SdlPainter::endArea() {
  flush();  // the last figures in the area are clipped to it too
  if (direct_) putBackAround();
  area_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Advancing `frame_` makes every kept figure count as unused, so drawCached() may take it again
// and endFrame() can tell which ones were left out.
void SdlPainter::startFrame() {
  masks_.clear();
  reclip();
  halo_ = false;
  triangles_ = 0;
  ++frame_;
}

// `figures_` holds bare pointers to rows that the kept figures own, so no entry may be erased
// while one of its pointers waits. The batch therefore goes out before the cache is swept.
void SdlPainter::endFrame() {
  flush();
  texts_.endFrame();
  // Figures not drawn in this frame are gone from the page (or have moved).
  for (auto it = cache_.begin(); it != cache_.end();)
    it = it->second.frame == frame_ ? std::next(it) : cache_.erase(it);
  trianglesLastFrame_ = triangles_;
}

// Has to follow each change of `masks_`. The builders get only the top region, which is enough
// because pushMask() has already cut it by those below.
void SdlPainter::reclip() {
  const ClipRegion* r = masks_.empty() ? nullptr : &masks_.back();
  batch_.setClip(r);
  quad_.setClip(r);
}

void SdlPainter::flush() {
  // Both are asked because a figure painted from its kept rows adds an entry to `figures_` but no
  // triangles to the batch.
  if (batch_.empty() && figures_.empty()) return;
  // shape() compares this count to see whether the batch was emptied while it was drawing.
  ++flushes_;
  if (direct_) {
    // What SDL still has queued (clears, rectangles, texts) lands first, keeping the order.
    SDL_RenderFlush(renderer_);
    SDL_LockSurface(direct_);
    // Drawing only part of the picture, the figures reaching into it paint only there.
    PixelBox within;
    if (area_) within = {area_->x, area_->y, area_->x + area_->w, area_->y + area_->h};
    rasterize(batch_.vertices, batch_.indices,
              PixelTarget{static_cast<uint8_t*>(direct_->pixels), direct_->pitch, direct_->w, direct_->h}, figures_,
              within);
    SDL_UnlockSurface(direct_);
    triangles_ += batch_.indices.size() / 3;
    batch_.clear();
    figures_.clear();
    return;
  }
  const Vertex* v = batch_.vertices.data();
  SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
                        sizeof(Vertex), &v->u, sizeof(Vertex), int(batch_.vertices.size()), batch_.indices.data(),
                        int(batch_.indices.size()), sizeof(int));
  triangles_ += batch_.indices.size() / 3;
  batch_.clear();
  figures_.clear();
}

// Gives the current mask as whole pixels: a huge box when nothing limits the drawing, an empty one
// when the mask has no pieces. False means that the mask is no single upright rectangle, and the
// caller has to clip by triangles.
bool SdlPainter::maskRect(SDL_Rect& out) const {
  if (masks_.empty() || masks_.back().unlimited) {
    out = {0, 0, 1 << 20, 1 << 20};
    return true;
  }
  const ClipRegion& r = masks_.back();
  if (r.pieces.empty()) {
    out = {0, 0, 0, 0};
    return true;
  }
  Rect box;
  if (r.pieces.size() != 1 || !asRect(r.pieces[0], box)) return false;
  int x0 = int(std::lround(box.x)), y0 = int(std::lround(box.y));
  out = {x0, y0, int(std::lround(box.right())) - x0, int(std::lround(box.bottom())) - y0};
  return true;
}

// True means the rectangle is dealt with, even if nothing showed. False comes only on the route
// through SDL's fills, under a mask maskRect() cannot express, and the caller then draws it as a
// polygon.
bool SdlPainter::fillAlignedRect(Rect r, Color c) {
  if (asTriangles_) {
    // With the triangles, clipped as they are, sides on whole pixels.
    double x0 = std::round(r.x), y0 = std::round(r.y);
    // The sides are rounded, not the size, so rectangles sharing a side still meet. From x = 1.4
    // with width 2.2 the sides 1.4 and 3.6 become 1 and 4, a width of 3, where rounding the width
    // would give 2.
    batch_.fillRect({x0, y0, std::round(r.right()) - x0, std::round(r.bottom()) - y0}, c);
    return true;
  }
  SDL_Rect clip;
  if (!maskRect(clip)) return false;
  if (c.a == 0) return true;
  int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  SDL_Rect px{x0, y0, int(std::lround(r.right())) - x0, int(std::lround(r.bottom())) - y0};
  SDL_Rect out;
  if (!SDL_IntersectRect(&px, &clip, &out)) return true;
  // This fill does not go through the batch, so triangles already waiting must be drawn first to
  // stay beneath it.
  flush();
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(renderer_, &out);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ++triangles_;
  return true;
}

// Fills the inside of a convex outline as one plain rectangle and leaves only the rims to
// polygons. `core` must lie within the outline, or its corners would stick out. False leaves
// nothing drawn, and the caller fills the whole outline.
bool SdlPainter::fillAroundCore(const std::vector<Point>& pts, Rect core, Color c) {
  if (c.a != 255) return false;  // overlapping rims would show through a translucent fill
  SDL_Rect clip;
  if (!asTriangles_ && !maskRect(clip)) return false;
  // Rounded inwards, so that the core never grows past what was asked: 10.3 to 29.8 becomes 11 to
  // 29.
  double xl = std::ceil(core.x), xr = std::floor(core.right()), yt = std::ceil(core.y), yb = std::floor(core.bottom());
  if (xr - xl < 4 || yb - yt < 4) return false;
  fillAlignedRect({xl, yt, xr - xl, yb - yt}, c);
  std::vector<Vertex> outline;
  outline.reserve(pts.size());
  for (auto& p : pts) outline.push_back(Vertex{float(p.x), float(p.y), c, 0, 0});
  const double far = 1e7;
  auto rim = [&](double l, double t, double r, double b) {
    auto v = clipConvex(outline, {{l, t}, {r, t}, {r, b}, {l, b}});
    std::vector<Point> piece;
    for (auto& x : v) piece.push_back({x.x, x.y});
    batch_.fillPolygon(piece, c);
  };
  // The top and bottom rims take the full width, the side rims only the height between them, so
  // the four pieces and the core share edges but no area.
  rim(-far, -far, far, yt);
  rim(-far, yb, far, far);
  rim(-far, yt, xl, yb);
  rim(xr, yt, far, yb);
  return true;
}

// In a halo the colour passed in is dropped, its alpha included: only the glow's colour and alpha
// and the figure's `alpha` count.
Color SdlPainter::tint(Color c, double alpha) const {
  return halo_ ? withAlpha(Color::fromRgb(glow_.color), alpha * glow_.alpha) : withAlpha(c, alpha);
}

// The glow: the silhouette grown a little and fading out over the blur distance.
double SdlPainter::haloSolid() const { return haloRadius_ * std::min(0.6, 0.15 * std::max(glow_.strength, 1.0)); }

// The halo radius is split into a solid part and a fading fringe. With radius 10 and strength 2
// the solid part is 3 and the fringe 7; from strength 4 on the solid part stays at 6. The fringe
// goes back to 1 afterwards because the next figures use the same builder.
void SdlPainter::fill(const std::vector<Point>& pts, Color c) {
  if (!halo_) return batch_.fillPolygon(pts, c);
  double solid = haloSolid();
  batch_.setFringe(std::max(1.0, haloRadius_ - solid));
  batch_.fillPolygon(MeshBuilder::grow(pts, solid), c);
  batch_.setFringe(1);
}

void SdlPainter::stroke(const std::vector<Point>& pts, bool closed, double width, Color c, Join join) {
  if (!halo_) return batch_.strokePolyline(pts, closed, width, c, join);
  double solid = haloSolid();
  batch_.setFringe(std::max(1.0, haloRadius_ - solid));
  // The line grows on both sides, hence twice the solid part: width 2 with a solid part of 3
  // becomes 8.
  batch_.strokePolyline(pts, closed, width + 2 * solid, c, Join::Round);
  batch_.setFringe(1);
}

void SdlPainter::shape(const Shape& s, const Matrix& m, double alpha) {
  if (observer_ && !halo_) observer_->shapeDrawn(s, m, alpha);
  if (!asTriangles_) return drawShape(s, m, alpha);
  if (drawCached(s, m, alpha)) return;
  size_t firstVertex = batch_.vertices.size(), firstIndex = batch_.indices.size();
  unsigned flushes = flushes_;
  drawShape(s, m, alpha);
  // `firstVertex` and `firstIndex` mean something only while the batch has not been emptied. If a
  // flush came in between, the figure is drawn but not kept.
  if (flushes_ == flushes) remember(s, m, alpha, firstVertex, firstIndex);
}

// The mask and the glow count as inputs because the kept triangles are already clipped and
// coloured. A default region stands for no mask, matching what remember() leaves in `clip`.
bool SdlPainter::sameInputs(const CachedFigure& f, const Shape& s, const Matrix& m, double alpha) const {
  if (f.alpha != alpha || f.halo != halo_ || !same(f.m, m) || !sameFigure(f.shape, s)) return false;
  if (halo_ && (!same(f.glow, glow_) || f.haloRadius != haloRadius_)) return false;
  const ClipRegion everywhere;
  return sameRegion(f.clip, masks_.empty() ? everywhere : masks_.back());
}

// Entries are found by the shape's address, of which there may be several, for instance the figure
// and its halo. The address alone proves nothing, as a shape can change in place, so the contents
// are compared too.
bool SdlPainter::drawCached(const Shape& s, const Matrix& m, double alpha) {
  auto [from, to] = cache_.equal_range(&s);
  for (auto it = from; it != to; ++it) {
    CachedFigure& f = it->second;
    // An entry serves once a frame; a second equal drawing of the same shape gets an entry of its
    // own.
    if (f.frame == frame_ || !sameInputs(f, s, m, alpha)) continue;
    f.frame = frame_;
    if (f.rows && direct_ && paintsAlone(*f.rows, direct_->w, direct_->h)) {
      // Painted from its kept rows, which need none of its triangles.
      figures_.push_back({batch_.indices.size(), batch_.indices.size(), f.rows.get()});
      // Counted here because flush() counts only the batch's indices, and this figure adds none.
      triangles_ += f.indices.size() / 3;
      return true;
    }
    int base = int(batch_.vertices.size());
    batch_.vertices.insert(batch_.vertices.end(), f.vertices.begin(), f.vertices.end());
    size_t at = batch_.indices.size();
    batch_.indices.resize(at + f.indices.size());
    int* out = batch_.indices.data() + at;
    for (int i : f.indices) *out++ = base + i;
    if (f.rows) figures_.push_back({at, batch_.indices.size(), f.rows.get()});
    return true;
  }
  return false;
}

// Keeps a copy of the shape and of everything sameInputs() compares. An input added there has to
// be stored here too.
void SdlPainter::remember(const Shape& s, const Matrix& m, double alpha, size_t firstVertex, size_t firstIndex) {
  CachedFigure f;
  f.shape = s;
  f.m = m;
  f.alpha = alpha;
  f.halo = halo_;
  if (halo_) {
    f.glow = glow_;
    f.haloRadius = haloRadius_;
  }
  if (!masks_.empty()) f.clip = masks_.back();
  f.vertices.assign(batch_.vertices.begin() + long(firstVertex), batch_.vertices.end());
  f.indices.reserve(batch_.indices.size() - firstIndex);
  // Indices are kept relative to the figure's own first vertex: with `firstVertex` 40, index 42 is
  // kept as 2. drawCached() adds the base the figure has in the new batch.
  for (size_t i = firstIndex; i < batch_.indices.size(); ++i) f.indices.push_back(batch_.indices[i] - int(firstVertex));
  f.frame = frame_;
  // Its rows are worked out when the batch is drawn, for the frames that draw it again.
  if (direct_) f.rows = newFigureRows();
  // The bare pointer outlives the move of `f` below, since only the ownership of the rows passes
  // to the cache entry.
  if (f.rows) figures_.push_back({firstIndex, batch_.indices.size(), f.rows.get()});
  cache_.emplace(&s, std::move(f));
}

// The offset is scaled but not turned with the figure, so a shadow falls the same way on the
// picture at any rotation. With a blur of 6 pixels the outline shrinks by 3 and fades over 6,
// ending 3 beyond the moved outline.
void SdlPainter::castShadow(const Shadow& sh, const std::vector<Point>& pts, double px, double alpha) {
  double dx = sh.dx * px, dy = sh.dy * px, blur = sh.blur * px;
  std::vector<Point> moved;
  moved.reserve(pts.size());
  for (auto& p : pts) moved.push_back({p.x + dx, p.y + dy});
  // The soft edge is centred on the moved outline: shrunk by half the blur, fading out over it.
  if (blur > 1) {
    moved = MeshBuilder::grow(moved, -blur / 2);
    batch_.setFringe(blur);
  }
  batch_.fillPolygon(moved, withAlpha(sh.color, alpha));
  batch_.setFringe(1);
}

void SdlPainter::drawGradients(const Shape& s, const Matrix& m, const std::vector<Point>& pts, double px,
                               double alpha) {
  const Color white{255, 255, 255, 255};
  Matrix toLocal = m.inverse();
  double width = std::max(s.strokeWidth * px, 1.0);
  auto paint = [&](const std::optional<Gradient>& g, const std::optional<Color>& c, auto draw) {
    if (g) {
      // The figure is laid down in white first; the index noted here tells paintGradient() where
      // its triangles begin, so that earlier ones in the batch keep their colours.
      size_t first = batch_.indices.size();
      draw(white);
      batch_.paintGradient(first, *g, toLocal, alpha);
    } else if (c && c->a > 0) {
      draw(tint(*c, alpha));
    }
  };
  if (s.kind == ShapeKind::Line) {
    paint(s.strokeGradient, s.stroke, [&](Color c) { batch_.strokePolyline(pts, false, width, c, Join::Round); });
    return;
  }
  paint(s.fillGradient, s.fill, [&](Color c) { batch_.fillPolygon(pts, c); });
  Join join = s.kind == ShapeKind::Polygon ? Join::Round : Join::Miter;
  paint(s.strokeGradient, s.stroke, [&](Color c) { batch_.strokePolyline(pts, true, width, c, join); });
}

// Tries the cheaper ways first: upright rectangles as plain fills, then upright round shapes as a
// core with rims, and the general polygon last. Shadow and gradients are left out of a halo, which
// takes only the silhouette. Strokes are at least one pixel wide at any scale.
void SdlPainter::drawShape(const Shape& s, const Matrix& m, double alpha) {
  std::vector<Point> pts = outline(s, m);
  double px = scaleOf(m);
  if (!halo_ && s.shadow && s.fill) castShadow(*s.shadow, pts, px, alpha);
  if (!halo_ && (s.fillGradient || s.strokeGradient)) return drawGradients(s, m, pts, px, alpha);
  if (s.kind == ShapeKind::Line) {
    if (s.stroke) stroke(pts, false, std::max(s.strokeWidth * px, 1.0), tint(*s.stroke, alpha), Join::Round);
    return;
  }
  // A fully transparent fill is a tap area: it takes taps and draws nothing, halo included.
  if (!halo_ && s.kind == ShapeKind::Rect && axisAligned(m) && s.fill && s.fill->a > 0) {
    Rect box = m.applyBounds(s.box);
    if (fillAlignedRect(box, tint(*s.fill, alpha))) {
      if (s.stroke && s.stroke->a > 0) {
        double h = std::max(s.strokeWidth * px, 1.0) / 2;
        Color sc = tint(*s.stroke, alpha);
        // The bands are centred on the sides: a stroke of 2 pixels reaches 1 out and 1 in. Top and
        // bottom include the corners and the side bands leave them out, so a translucent stroke is
        // not laid twice there.
        fillAlignedRect({box.x - h, box.y - h, box.w + 2 * h, 2 * h}, sc);
        fillAlignedRect({box.x - h, box.bottom() - h, box.w + 2 * h, 2 * h}, sc);
        fillAlignedRect({box.x - h, box.y + h, 2 * h, box.h - 2 * h}, sc);
        fillAlignedRect({box.right() - h, box.y + h, 2 * h, box.h - 2 * h}, sc);
      }
      return;
    }
  }
  bool filled = false;
  if (!halo_ && axisAligned(m) && s.fill && s.fill->a > 0 &&
      (s.kind == ShapeKind::RoundRect || s.kind == ShapeKind::Ellipse)) {
    Rect b = m.applyBounds(s.box);
    double ix, iy;
    // The core must stay inside the curve. An ellipse 100 wide gets an inset of 16 and a core 68
    // wide; its corners lie at 0.68 of each half axis, and 2 * 0.68 * 0.68 = 0.92 is below 1.
    if (s.kind == ShapeKind::Ellipse) {
      ix = b.w * (0.5 - 0.34);
      iy = b.h * (0.5 - 0.34);
    } else {
      // The radius is capped at half the shorter side. A corner arc leaves about 0.293 of the
      // radius free along each axis, so 0.31 clears it: radius 10 at scale 1 gives an inset of
      // 3.6.
      double r = std::min({s.radius, s.box.w / 2, s.box.h / 2});
      ix = r * m.a * 0.31 + 0.5;
      iy = r * m.d * 0.31 + 0.5;
    }
    filled = fillAroundCore(pts, {b.x + ix, b.y + iy, b.w - 2 * ix, b.h - 2 * iy}, tint(*s.fill, alpha));
  }
  if (!filled && s.fill && s.fill->a > 0) fill(pts, tint(*s.fill, alpha));
  if (s.stroke && s.stroke->a > 0) {
    Join join = s.kind == ShapeKind::Polygon ? Join::Round : Join::Miter;
    stroke(pts, true, std::max(s.strokeWidth * px, 1.0), tint(*s.stroke, alpha), join);
  }
}

// Each segment is an open stroke of its own, built anew each time: these lines do not go through
// the kept figures.
void SdlPainter::lines(const Graphics& g, const Matrix& m, double alpha) {
  double px = scaleOf(m);
  for (auto& seg : g.segments()) {
    stroke({m.apply(seg.from), m.apply(seg.to)}, false, std::max(seg.width * px, 1.0), tint(seg.color, alpha),
           Join::Round);
  }
}

// The batch is drawn without a texture, so the quad needs a draw call and a builder of its own.
// Flushing first keeps earlier figures beneath it, and a quad clipped away entirely draws nothing.
void SdlPainter::texturedQuad(SDL_Texture* tex, const Point corners[4], Color tint) {
  flush();
  quad_.clear();
  quad_.texturedQuad(corners, tint);
  if (quad_.empty()) return;
  const Vertex* v = quad_.vertices.data();
  SDL_RenderGeometryRaw(renderer_, tex, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
                        sizeof(Vertex), &v->u, sizeof(Vertex), int(quad_.vertices.size()), quad_.indices.data(),
                        int(quad_.indices.size()), sizeof(int));
  triangles_ += quad_.indices.size() / 3;
}

void SdlPainter::text(const TextRun& t, const Matrix& m, double alpha) {
  double px = scaleOf(m);
  if (px <= 0 || !t.text || t.text->empty()) return;
  int size = int(std::lround(t.fontSize * px));
  const double gutter = 2;
  int wrap = int(std::max(0.0, (t.box.w - 2 * gutter) * px));
  TextCache::Texture tex = texts_.get(*t.text, size, t.bold, wrap, t.align);
  if (!tex.texture) return;
  // Laid out in the box's own coordinates, so rotation and scale carry the text along.
  double w = tex.w / px, h = tex.h / px;
  double x = t.align == Align::Centre  ? t.box.x + (t.box.w - w) / 2
             : t.align == Align::Right ? t.box.right() - gutter - w
                                       : t.box.x + gutter;
  // A text taller than its box starts at the top instead of being centred, so its first line stays
  // in the box: height 30 in a box of 20 starts at 0, not at -5.
  double y = h <= t.box.h ? t.box.y + (t.box.h - h) / 2 : t.box.y;
  Color colour = tint(t.color, alpha);
  // The observer is told before the checks below, so it also hears of texts that are transparent
  // or switched off.
  if (observer_ && !halo_) observer_->textDrawn(t, m, alpha, {x, y, w, h}, masks_.empty() ? nullptr : &masks_.back());
  if (colour.a == 0 || !textsDrawn_) return;
  if (textColour_ && !halo_) colour = *textColour_;
  if (halo_) {
    // Glyphs have no outline to grow: a ring of faint copies makes their halo.
    double r = haloRadius_ / px / 2;
    Color faint = withAlpha(colour, 0.35);
    // Eight copies, 45 degrees apart, at half the halo radius. The offset is in the box's units: a
    // radius of 8 pixels at scale 2 gives 2 units, which are 4 pixels once `m` is applied.
    for (int k = 0; k < 8; ++k) {
      double dx = r * std::cos(k * M_PI / 4), dy = r * std::sin(k * M_PI / 4);
      Point c[4] = {m.apply({x + dx, y + dy}), m.apply({x + w + dx, y + dy}), m.apply({x + w + dx, y + h + dy}),
                    m.apply({x + dx, y + h + dy})};
      texturedQuad(tex.texture, c, faint);
    }
    return;
  }
  SDL_Rect clip;
  if (axisAligned(m) && maskRect(clip)) {
    // Upright text is blitted; only turned or oddly masked text goes through triangles.
    flush();
    Point tl = m.apply({x, y});
    SDL_FRect dst{float(tl.x), float(tl.y), float(w * m.a), float(h * m.d)};
    bool clipped = !masks_.empty();
    // If blendGlyphs() declines, as it does for opaque white text, the copy through SDL below
    // takes over.
    if (direct_ && tex.coverage) {
      SDL_RenderFlush(renderer_);  // what SDL has queued lies below
      SDL_Rect limit = clipped ? clip : SDL_Rect{0, 0, direct_->w, direct_->h};
      if (area_ && !SDL_IntersectRect(&limit, &*area_, &limit)) return;  // wholly outside what is drawn
      if (blendGlyphs(direct_, tex, dst, clipped || area_ ? &limit : nullptr, colour)) {
        ++triangles_;
        return;
      }
    }
    if (clipped) {
      // SDL holds one clip rectangle, and setting the mask's replaces the area's. The two are
      // therefore intersected here, and the area's is put back after the copy.
      SDL_Rect within = clip;
      if (area_ && !SDL_IntersectRect(&clip, &*area_, &within)) return;  // wholly outside what is drawn
      SDL_RenderSetClipRect(renderer_, &within);
    }
    SDL_SetTextureColorMod(tex.texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(tex.texture, colour.a);
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
    // The texture comes from the cache and may serve again in another colour, so its tint must not
    // stay behind.
    SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex.texture, 255);
    if (clipped) SDL_RenderSetClipRect(renderer_, area_ ? &*area_ : nullptr);
    ++triangles_;
    return;
  }
  Point c[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x + w, y + h}), m.apply({x, y + h})};
  texturedQuad(tex.texture, c, colour);
}

// The parts add up to one region, and a mask without any pieces hides everything. A line lets
// through what its stroke would cover, segment by segment.
void SdlPainter::pushMask(const std::vector<MaskPart>& parts) {
  ClipRegion r;
  r.unlimited = false;
  for (auto& part : parts) {
    const Shape& s = *part.shape;
    std::vector<Point> pts = outline(s, part.m);
    if (s.kind == ShapeKind::Line) {
      double h = std::max(s.strokeWidth, 1.0) * scaleOf(part.m) / 2;
      for (size_t i = 1; i < pts.size(); ++i) {
        Point a = pts[i - 1], b = pts[i];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // A segment without length has no direction, and dividing by `len` would spoil its
        // corners.
        if (len <= 0) continue;
        double nx = -dy / len * h, ny = dx / len * h;
        // The normal spans the half width to both sides: from (0,0) to (10,0) with h = 2 the
        // window reaches from y = -2 to y = 2.
        r.pieces.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
      }
      continue;
    }
    addPieces(s.stroke ? MeshBuilder::grow(pts, s.strokeWidth * scaleOf(part.m) / 2) : pts, r);
  }
  // Stored already cut by the mask below it, so the top alone says what shows and popMask() brings
  // the outer mask back just by dropping it.
  masks_.push_back(masks_.empty() ? r : masks_.back().intersect(r));
  reclip();
}

// A pop on an empty stack changes nothing.
void SdlPainter::popMask() {
  if (!masks_.empty()) masks_.pop_back();
  reclip();
}

void SdlPainter::beginHalo(const Glow& g, double scale) {
  halo_ = true;
  glow_ = g;
  // The larger blur decides, in output pixels and never below 1: blurs of 10 and 4 at scale 2 give
  // a radius of 12.
  haloRadius_ = std::max(1.0, std::max(g.blurX, g.blurY) * 0.6 * scale);
}

void SdlPainter::endHalo() { halo_ = false; }

}  // namespace platform::render
