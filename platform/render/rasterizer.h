#pragma once
// Coloured triangles straight into an RGBA picture in memory, row by row. The pictures drawn
// without a display go through here instead of SDL's software triangle routine, which walks
// each triangle's whole bounding box and is too slow for a full game page many times a second.
#include <cstdint>
#include <vector>

#include "platform/render/mesh.h"

namespace platform::render {

struct PixelTarget {
  uint8_t* pixels = nullptr;  // R, G, B, A bytes
  int pitch = 0;              // bytes from one row to the next
  int width = 0, height = 0;
};

// Blends every triangle over the target (source-over), sampling at pixel centres.
void rasterize(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelTarget& target);

}  // namespace platform::render
