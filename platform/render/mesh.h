#pragma once
// Triangles in output pixels, ready for a renderer that draws coloured (optionally textured)
// triangles. Every figure of the display tree becomes triangles here, so masks can clip them
// all the same way: geometrically, against convex pieces, which works on renderers that have
// no stencil and no custom blending (SDL's software renderer).
#include <cstdint>
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/symbol.h"

namespace platform::render {

struct Vertex {
  float x = 0, y = 0;
  Color color;
  float u = 0, v = 0;
};

// A convex polygon in output pixels, counter-clockwise or clockwise.
using Convex = std::vector<Point>;

// Where drawing may land: the union of convex pieces. No pieces with `unlimited` = everywhere.
struct ClipRegion {
  bool unlimited = true;
  std::vector<Convex> pieces;
  // The part of this region that also lies in `other` (nested masks).
  ClipRegion intersect(const ClipRegion& other) const;
};

enum class Join { Miter, Round };

class MeshBuilder {
 public:
  std::vector<Vertex> vertices;
  std::vector<int> indices;

  void clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  void setClip(const ClipRegion* region) { clip_ = region; }
  // Soft edge width in pixels: 1 gives anti-aliased edges, larger values a blurred rim (halos).
  void setFringe(double px) { fringe_ = px; }
  // Long rims are cut into pieces about this long (0: never), for a rasterizer that walks each
  // triangle's bounding box; one that fills spans row by row is faster with whole edges.
  void setRimPiece(double px) { rimPiece_ = px; }

  // A simple polygon (any winding, convex or not), filled, with an anti-aliased rim.
  void fillPolygon(const std::vector<Point>& pts, Color color);
  // The outline `pts` stroked `width` wide; closed joins the last point to the first.
  void strokePolyline(const std::vector<Point>& pts, bool closed, double width, Color color, Join join);
  // An axis-aligned rectangle with hard edges (its sides on whole pixels make it crisp).
  void fillRect(const Rect& r, Color color);
  // A textured quad: corners in order top-left, top-right, bottom-right, bottom-left.
  void texturedQuad(const Point corners[4], Color tint, float u1 = 1, float v1 = 1);
  // Recolours the triangles from index `firstIndex` on (drawn in white: their alpha is their
  // coverage) with the gradient, `toLocal` mapping output pixels to the gradient's coordinates.
  // A linear gradient cuts them along its stops' lines, between which it is exactly a blend; a
  // radial one where one blend across a triangle would stray from it.
  void paintGradient(size_t firstIndex, const Gradient& g, const Matrix& toLocal, double alpha);
  // The outline grown outward by `d` pixels (along the corners' bisectors).
  static std::vector<Point> grow(const std::vector<Point>& pts, double d);

 private:
  void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  void disc(Point centre, double r, Color color);
  // The soft rim on the side of `pts` its corner normals point to (outside, for a positive area).
  void rim(const std::vector<Point>& pts, Color color);
  // The band between two offset chains of a stroke, `closed` joining their ends, with its rims;
  // an open band's ends may be rounded by the points of a cap (from the right side to the left
  // at its start, from the left to the right at its end).
  void band(const std::vector<Point>& left, const std::vector<Point>& right, bool closed, Color color,
            const std::vector<Point>& startCap = {}, const std::vector<Point>& endCap = {});
  void fillConvexBands(const std::vector<Point>& pts, Color color);
  const ClipRegion* clip_ = nullptr;
  double fringe_ = 1;
  double rimPiece_ = 12;
};

// Splits a simple polygon into triangles (ear clipping); returns index triples into pts.
std::vector<int> triangulate(const std::vector<Point>& pts);
bool isConvex(const std::vector<Point>& pts);
// Sutherland-Hodgman: the part of `subject` inside the convex `clipper`, attributes interpolated.
std::vector<Vertex> clipConvex(const std::vector<Vertex>& subject, const Convex& clipper);

}  // namespace platform::render
