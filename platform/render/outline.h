#pragma once
// The outline of a figure, in output pixels: what is filled, stroked, grown into a halo or used
// as a mask window. Curves are cut into enough straight pieces for their size on screen.
#include <vector>

#include "platform/display/geometry.h"
#include "platform/display/symbol.h"

namespace platform::render {

// Closed outline of a Rect, RoundRect, Ellipse, Polygon or Text box; the points of a Line.
std::vector<Point> outline(const Shape& shape, const Matrix& m);
// How many pixels one unit of local length becomes (the geometric mean of the two axes).
double scaleOf(const Matrix& m);
// True when `m` only scales (up or down, never mirrored) and moves: rectangles stay upright.
bool axisAligned(const Matrix& m);

}  // namespace platform::render
