#include "platform/render/sdl/sdl_painter.h"

#include <cmath>

#include "platform/render/draw_tree.h"
#include "platform/render/outline.h"

namespace platform::render {

static_assert(sizeof(Color) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

namespace {
Color withAlpha(Color c, double alpha) {
  return {c.r, c.g, c.b, uint8_t(std::lround(std::clamp(c.a * alpha, 0.0, 255.0)))};
}
// Shapes of a mask become convex windows; a concave polygon is cut into its triangles.
void addPieces(const std::vector<Point>& pts, ClipRegion& r) {
  if (pts.size() < 3) return;
  if (isConvex(pts)) {
    r.pieces.push_back(pts);
    return;
  }
  auto tri = triangulate(pts);
  for (size_t i = 0; i + 2 < tri.size(); i += 3)
    r.pieces.push_back({pts[size_t(tri[i])], pts[size_t(tri[i + 1])], pts[size_t(tri[i + 2])]});
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer) : renderer_(renderer), texts_(renderer) {}

void SdlPainter::drawFrame(Stage& stage, int outW, int outH, bool clear) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
  }
  masks_.clear();
  reclip();
  halo_ = false;
  triangles_ = 0;
  drawStage(stage, *this, exactFit(stage.width(), stage.height(), outW, outH));
  flush();
  texts_.endFrame();
  trianglesLastFrame_ = triangles_;
}

void SdlPainter::reclip() {
  const ClipRegion* r = masks_.empty() ? nullptr : &masks_.back();
  batch_.setClip(r);
  quad_.setClip(r);
}

void SdlPainter::flush() {
  if (batch_.empty()) return;
  const Vertex* v = batch_.vertices.data();
  SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v->color),
                        sizeof(Vertex), &v->u, sizeof(Vertex), int(batch_.vertices.size()), batch_.indices.data(),
                        int(batch_.indices.size()), sizeof(int));
  triangles_ += batch_.indices.size() / 3;
  batch_.clear();
}

void SdlPainter::fill(const std::vector<Point>& pts, Color c) {
  if (!halo_) return batch_.fillPolygon(pts, c);
  // The glow: the silhouette grown a little and fading out over the blur distance.
  double solid = haloRadius_ * std::min(0.6, 0.15 * std::max(glow_.strength, 1.0));
  batch_.setFringe(std::max(1.0, haloRadius_ - solid));
  batch_.fillPolygon(MeshBuilder::grow(pts, solid), c);
  batch_.setFringe(1);
}

void SdlPainter::stroke(const std::vector<Point>& pts, bool closed, double width, Color c, Join join) {
  if (!halo_) return batch_.strokePolyline(pts, closed, width, c, join);
  double solid = haloRadius_ * std::min(0.6, 0.15 * std::max(glow_.strength, 1.0));
  batch_.setFringe(std::max(1.0, haloRadius_ - solid));
  batch_.strokePolyline(pts, closed, width + 2 * solid, c, Join::Round);
  batch_.setFringe(1);
}

void SdlPainter::shape(const Shape& s, const Matrix& m, double alpha) {
  std::vector<Point> pts = outline(s, m);
  double px = scaleOf(m);
  auto paint = [&](Color c) { return halo_ ? withAlpha(Color::fromRgb(glow_.color), alpha * glow_.alpha) : withAlpha(c, alpha); };
  if (s.kind == ShapeKind::Line) {
    if (s.stroke) stroke(pts, false, std::max(s.strokeWidth * px, 1.0), paint(*s.stroke), Join::Round);
    return;
  }
  // A fully transparent fill is a tap area: it takes taps and draws nothing, halo included.
  if (s.fill && s.fill->a > 0) fill(pts, paint(*s.fill));
  if (s.stroke && s.stroke->a > 0) {
    Join join = s.kind == ShapeKind::Polygon ? Join::Round : Join::Miter;
    stroke(pts, true, std::max(s.strokeWidth * px, 1.0), paint(*s.stroke), join);
  }
}

void SdlPainter::lines(const Graphics& g, const Matrix& m, double alpha) {
  double px = scaleOf(m);
  for (auto& seg : g.segments()) {
    Color c = halo_ ? withAlpha(Color::fromRgb(glow_.color), alpha * glow_.alpha) : withAlpha(seg.color, alpha);
    stroke({m.apply(seg.from), m.apply(seg.to)}, false, std::max(seg.width * px, 1.0), c, Join::Round);
  }
}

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
  double x = t.align == Align::Centre ? t.box.x + (t.box.w - w) / 2
             : t.align == Align::Right ? t.box.right() - gutter - w
                                       : t.box.x + gutter;
  double y = h <= t.box.h ? t.box.y + (t.box.h - h) / 2 : t.box.y;
  Color tint = halo_ ? withAlpha(Color::fromRgb(glow_.color), alpha * glow_.alpha) : withAlpha(t.color, alpha);
  if (tint.a == 0) return;
  if (halo_) {
    // Glyphs have no outline to grow: a ring of faint copies makes their halo.
    double r = haloRadius_ / px / 2;
    Color faint = withAlpha(tint, 0.35);
    for (int k = 0; k < 8; ++k) {
      double dx = r * std::cos(k * M_PI / 4), dy = r * std::sin(k * M_PI / 4);
      Point c[4] = {m.apply({x + dx, y + dy}), m.apply({x + w + dx, y + dy}), m.apply({x + w + dx, y + h + dy}),
                    m.apply({x + dx, y + h + dy})};
      texturedQuad(tex.texture, c, faint);
    }
    return;
  }
  Point c[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x + w, y + h}), m.apply({x, y + h})};
  texturedQuad(tex.texture, c, tint);
}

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
        if (len <= 0) continue;
        double nx = -dy / len * h, ny = dx / len * h;
        r.pieces.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
      }
      continue;
    }
    addPieces(s.stroke ? MeshBuilder::grow(pts, s.strokeWidth * scaleOf(part.m) / 2) : pts, r);
  }
  masks_.push_back(masks_.empty() ? r : masks_.back().intersect(r));
  reclip();
}

void SdlPainter::popMask() {
  if (!masks_.empty()) masks_.pop_back();
  reclip();
}

void SdlPainter::beginHalo(const Glow& g, double scale) {
  halo_ = true;
  glow_ = g;
  haloRadius_ = std::max(1.0, std::max(g.blurX, g.blurY) * 0.6 * scale);
}

void SdlPainter::endHalo() { halo_ = false; }

}  // namespace platform::render
