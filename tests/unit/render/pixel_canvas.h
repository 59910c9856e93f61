#pragma once
// A picture in memory for the rasterizer's tests to draw a mesh into and read pixels back.
#include <cstdint>
#include <vector>

#include "platform/render/rasterizer.h"

namespace render_test {

struct Canvas {
  int w, h;
  std::vector<uint8_t> px;
  Canvas(int width, int height, platform::Color fill) : w(width), h(height), px(size_t(width) * size_t(height) * 4) {
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = fill.r;
      px[i + 1] = fill.g;
      px[i + 2] = fill.b;
      px[i + 3] = fill.a;
    }
  }
  platform::render::PixelTarget target() { return {px.data(), w * 4, w, h}; }
  platform::Color at(int x, int y) const {
    const uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
};

}  // namespace render_test
