#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace platform::render {

namespace {
inline uint8_t mix(uint8_t src, uint8_t dst, unsigned a) { return uint8_t((src * a + dst * (255 - a) + 127) / 255); }

inline void blend(uint8_t* p, uint8_t r, uint8_t g, uint8_t b, unsigned a) {
  if (a == 0) return;
  if (a == 255) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
    return;
  }
  p[0] = mix(r, p[0], a);
  p[1] = mix(g, p[1], a);
  p[2] = mix(b, p[2], a);
  p[3] = uint8_t(a + (p[3] * (255 - a) + 127) / 255);
}

void triangle(const Vertex& v0, const Vertex& v1, const Vertex& v2, const PixelTarget& t) {
  double area = (v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x);
  if (std::fabs(area) < 1e-9) return;
  // Edge functions e_i(x, y) = a x + b y + c, positive inside whatever the winding.
  const Vertex* v[3] = {&v0, &v1, &v2};
  double ea[3], eb[3], ec[3];
  double sign = area > 0 ? 1 : -1;
  for (int i = 0; i < 3; ++i) {
    const Vertex& p = *v[(i + 1) % 3];
    const Vertex& q = *v[(i + 2) % 3];
    ea[i] = (p.y - q.y) * sign;
    eb[i] = (q.x - p.x) * sign;
    ec[i] = (double(p.x) * q.y - double(q.x) * p.y) * sign;
  }
  double invArea = 1.0 / std::fabs(area);
  double minY = std::min({v0.y, v1.y, v2.y}), maxY = std::max({v0.y, v1.y, v2.y});
  double minX = std::min({v0.x, v1.x, v2.x}), maxX = std::max({v0.x, v1.x, v2.x});
  int y0 = std::max(0, int(std::ceil(minY - 0.5))), y1 = std::min(t.height - 1, int(std::floor(maxY - 0.5)));
  bool uniform = v0.color == v1.color && v1.color == v2.color;
  for (int y = y0; y <= y1; ++y) {
    double yc = y + 0.5;
    double xl = minX - 1, xr = maxX + 1;
    bool empty = false;
    for (int i = 0; i < 3 && !empty; ++i) {
      double k = eb[i] * yc + ec[i];
      if (std::fabs(ea[i]) < 1e-12) {
        if (k < 0) empty = true;
      } else if (ea[i] > 0) {
        xl = std::max(xl, -k / ea[i]);
      } else {
        xr = std::min(xr, -k / ea[i]);
      }
    }
    if (empty) continue;
    int xa = std::max(0, int(std::ceil(xl - 0.5))), xb = std::min(t.width - 1, int(std::floor(xr - 0.5)));
    if (xa > xb) continue;
    uint8_t* row = t.pixels + size_t(y) * size_t(t.pitch);
    if (uniform) {
      const Color& c = v0.color;
      if (c.a == 255) {
        uint32_t word;
        uint8_t bytes[4] = {c.r, c.g, c.b, 255};
        std::copy(bytes, bytes + 4, reinterpret_cast<uint8_t*>(&word));
        std::fill(reinterpret_cast<uint32_t*>(row) + xa, reinterpret_cast<uint32_t*>(row) + xb + 1, word);
      } else {
        for (int x = xa; x <= xb; ++x) blend(row + size_t(x) * 4, c.r, c.g, c.b, c.a);
      }
      continue;
    }
    for (int x = xa; x <= xb; ++x) {
      double xc = x + 0.5;
      double w0 = (ea[0] * xc + eb[0] * yc + ec[0]) * invArea;
      double w1 = (ea[1] * xc + eb[1] * yc + ec[1]) * invArea;
      double w2 = 1 - w0 - w1;
      auto ch = [&](uint8_t Color::*m) {
        return uint8_t(std::clamp(w0 * (v0.color.*m) + w1 * (v1.color.*m) + w2 * (v2.color.*m) + 0.5, 0.0, 255.0));
      };
      blend(row + size_t(x) * 4, ch(&Color::r), ch(&Color::g), ch(&Color::b), ch(&Color::a));
    }
  }
}
}  // namespace

void rasterize(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelTarget& target) {
  if (!target.pixels) return;
  for (size_t i = 0; i + 2 < indices.size(); i += 3)
    triangle(vertices[size_t(indices[i])], vertices[size_t(indices[i + 1])], vertices[size_t(indices[i + 2])], target);
}

}  // namespace platform::render
