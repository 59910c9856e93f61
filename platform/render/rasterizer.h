#pragma once
// Coloured triangles straight into an RGBA picture in memory, row by row. The pictures drawn
// without a display go through here instead of SDL's software triangle routine, which walks
// each triangle's whole bounding box and is too slow for a full game page many times a second.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace platform::render {

struct PixelTarget {
  uint8_t* pixels = nullptr;  // R, G, B, A bytes
  int pitch = 0;              // bytes from one row to the next
  int width = 0, height = 0;
};

// What the rows of one figure's triangles came to (which pixels of which rows, in what paint):
// a figure drawn again unchanged is painted from it without working its edges out again.
struct FigureRows;
std::shared_ptr<FigureRows> newFigureRows();
// Whether they were worked out for a picture of this size: the figure's triangles are then not
// needed to paint it.
bool paintsAlone(const FigureRows& rows, int width, int height);

// A figure's triangles within a batch: indices [first, end). Its `rows`, when given, are painted
// from if they were worked out for a picture of this size (the range may then be empty), else
// worked out and kept.
struct BatchFigure {
  size_t first = 0, end = 0;
  FigureRows* rows = nullptr;
};

// Columns x0 to x1 and rows y0 to y1 of a picture, the ends excluded.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
};

// Blends every triangle over the target (source-over), sampling at pixel centres. `figures`,
// in the order of their indices, say which triangles are one figure's. Only the pixels `within`
// are painted; the rows kept of a figure are whole all the same.
void rasterize(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelTarget& target,
               const std::vector<BatchFigure>& figures = {}, const PixelBox& within = {});

}  // namespace platform::render
