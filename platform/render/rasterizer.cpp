#include "platform/render/rasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::render {

namespace {
// Source-over of one colour on a pixel, two channels at a time in a 32-bit word: the pixel's
// bytes R, G, B, A are the word's lanes (R, B) and (G, A); the colour comes as those lanes with
// its alpha lane at 255, which makes the same mix give A' = a + A (1 - a). x / 255 is rounded as
// (t + (t >> 8)) >> 8 with t = x + 128, exact for every x a lane can hold.
struct Source {
  uint32_t rb = 0, ga = 0, opaque = 0;
  Source(uint8_t r, uint8_t g, uint8_t b) : rb(r | uint32_t(b) << 16), ga(g | 255u << 16) {
    opaque = r | uint32_t(g) << 8 | uint32_t(b) << 16 | 255u << 24;
  }
};

inline uint32_t over(uint32_t d, const Source& s, unsigned a) {
  unsigned ia = 255 - a;
  uint32_t rb = (d & 0x00FF00FFu) * ia + s.rb * a + 0x00800080u;
  uint32_t ga = ((d >> 8) & 0x00FF00FFu) * ia + s.ga * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return rb | ga;
}

inline void blend(uint32_t* p, const Source& s, unsigned a) {
  if (a == 0) return;
  *p = a >= 255 ? s.opaque : over(*p, s, a);
}

#if defined(__SSE2__)
// The same source-over on four pixels at once, a channel a 16-bit lane: t = d (255 - a) + s a +
// 128 stays below 65536, so the lanes round exactly as over() does (a = 0 leaves the pixel as
// it is, a = 255 gives the source). `sa` is s a + 128 in every lane, `ia` 255 - a.
inline __m128i overLanes(__m128i d, __m128i sa, __m128i ia) {
  __m128i t = _mm_add_epi16(_mm_mullo_epi16(d, ia), sa);
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
#endif

// n pixels of the words `w` (R, G, B, A) blended over the row.
inline void overWords(uint32_t* row, const uint32_t* w, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
  const __m128i alphaLane = _mm_set1_epi32(int(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + i));
    __m128i a = _mm_srli_epi32(s, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // a in both halves of each pixel
    __m128i s1 = _mm_or_si128(s, alphaLane);     // the source's alpha lane mixes as 255
    __m128i alo = _mm_unpacklo_epi32(a, a), ahi = _mm_unpackhi_epi32(a, a);
    __m128i lo =
        overLanes(_mm_unpacklo_epi8(d, zero), _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s1, zero), alo), c128),
                  _mm_sub_epi16(c255, alo));
    __m128i hi =
        overLanes(_mm_unpackhi_epi8(d, zero), _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s1, zero), ahi), c128),
                  _mm_sub_epi16(c255, ahi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) blend(row + i, Source(uint8_t(w[i]), uint8_t(w[i] >> 8), uint8_t(w[i] >> 16)), w[i] >> 24);
}

// One colour at alpha a (0 < a < 255) blended over the pixels p..end.
inline void overSpan(uint32_t* p, uint32_t* end, const Source& s, unsigned a) {
#if defined(__SSE2__)
  if (end - p >= 4) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i s1 = _mm_unpacklo_epi8(_mm_set1_epi32(int(s.opaque)), zero);
    const __m128i av = _mm_set1_epi16(short(a));
    const __m128i sa = _mm_add_epi16(_mm_mullo_epi16(s1, av), _mm_set1_epi16(128));
    const __m128i ia = _mm_set1_epi16(short(255 - a));
    for (; end - p >= 4; p += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i lo = overLanes(_mm_unpacklo_epi8(d, zero), sa, ia), hi = overLanes(_mm_unpackhi_epi8(d, zero), sa, ia);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(lo, hi));
    }
  }
#endif
  for (; p < end; ++p) *p = over(*p, s, a);
}

// An opaque span: four pixels a store. The plain loop that std::fill makes of 32-bit words
// stores one pixel at a time, and opaque spans are most of what a page writes.
inline void fillSpan(uint32_t* p, uint32_t* end, uint32_t word) {
  typedef uint32_t Words __attribute__((vector_size(16)));
  const Words four = {word, word, word, word};
  for (; end - p >= 8; p += 8) {
    __builtin_memcpy(p, &four, sizeof four);
    __builtin_memcpy(p + 4, &four, sizeof four);
  }
  if (end - p >= 4) {
    __builtin_memcpy(p, &four, sizeof four);
    p += 4;
  }
  for (; p < end; ++p) *p = word;
}

// A colour channel over the triangle as a plane: value = dx * x + dy * y + at0 (pixel centres).
struct Plane {
  float dx = 0, dy = 0, at0 = 0;
};

Plane plane(const Vertex& v0, const Vertex& v1, const Vertex& v2, uint8_t Color::*m, double invArea2) {
  // Solves value(x, y) through the three corners (the triangle's signed double area inverted).
  double c0 = v0.color.*m, c1 = v1.color.*m, c2 = v2.color.*m;
  double x1 = v1.x - v0.x, y1 = v1.y - v0.y, x2 = v2.x - v0.x, y2 = v2.y - v0.y;
  double dx = ((c1 - c0) * y2 - (c2 - c0) * y1) * invArea2;
  double dy = ((c2 - c0) * x1 - (c1 - c0) * x2) * invArea2;
  return {float(dx), float(dy), float(c0 - dx * v0.x - dy * v0.y)};
}

// Rounding of values already clamped near the picture (std::ceil is a library call here).
inline int ceilInt(double v) {
  int i = int(v);
  return i + (v > double(i));
}

// 0 at or below 0, 255 at or above 255, else rounded; clamped first, so that it needs no branch
// and converts as a signed number (a float to unsigned conversion costs more).
inline unsigned channel(float v) { return unsigned(int(std::min(std::max(v, 0.0f), 255.0f) + 0.5f)); }

// Each edge bounds a row's span from one side: x >= slope * y + offset (a left edge) or x <= it
// (a right edge); an edge along the row bounds only which rows are inside.
struct Bound {
  double slope, offset;
};
struct Edges {
  Bound left[4], right[4];
  double flatK[4], flatB[4];
  int nl = 0, nr = 0, nf = 0;
};

// How the pixels of a span are painted: one colour, one colour fading, or all channels varying.
struct Paint {
  bool uniform = true, sameRgb = true;
  bool opaque = false;       // every corner opaque: the alpha plane is 255 all over
  bool rowsUniform = false;  // no channel changes along a row
  Color c0;
  Plane pr, pg, pb, pa;
  Source one{0, 0, 0};
};

// One row's span xa..xb of a piece.
struct Span {
  int16_t y, xa, xb;
};

// Whether a piece's colour changes along its rows: then each pixel's is worked out, and kept
// with the rows of a figure that is kept.
inline bool varies(const Paint& p) { return !p.uniform && !p.rowsUniform; }

// The pixels x0..x1 of the span from xa of row y, of a piece whose colour does not change along
// the row.
void paintFlat(const Paint& paint, int y, int xa, int x0, int x1, const PixelTarget& t) {
  uint32_t* row = reinterpret_cast<uint32_t*>(t.pixels + size_t(y) * size_t(t.pitch));
  if (paint.uniform) {
    if (paint.c0.a == 255) {
      fillSpan(row + x0, row + x1 + 1, paint.one.opaque);
    } else {
      overSpan(row + x0, row + x1 + 1, paint.one, paint.c0.a);
    }
    return;
  }
  // A gradient that changes from row to row only (the walls', floors' and cards' bands): each
  // row is one colour, painted as a flat span.
  const Plane &pr = paint.pr, &pg = paint.pg, &pb = paint.pb, &pa = paint.pa;
  float fy = float(y + 0.5), fx = float(xa + 0.5);
  float r = pr.dx * fx + pr.dy * fy + pr.at0, g = pg.dx * fx + pg.dy * fy + pg.at0,
        b = pb.dx * fx + pb.dy * fy + pb.at0;
  const Source s(uint8_t(channel(r)), uint8_t(channel(g)), uint8_t(channel(b)));
  const unsigned ca = paint.opaque ? 255 : channel(pa.dx * fx + pa.dy * fy + pa.at0);
  if (ca >= 255) {
    fillSpan(row + x0, row + x1 + 1, s.opaque);
  } else if (ca > 0) {
    overSpan(row + x0, row + x1 + 1, s, ca);
  }
}

// The colours of the pixels xa..xb of row y of a piece whose colour changes along the row, as
// R, G, B, A words (an opaque gradient's alpha is 255 whatever its plane gives).
void colours(const Paint& paint, int y, int xa, int xb, uint32_t* out) {
  const Plane &pr = paint.pr, &pg = paint.pg, &pb = paint.pb, &pa = paint.pa;
  float fy = float(y + 0.5), fx = float(xa + 0.5);
  float a = pa.dx * fx + pa.dy * fy + pa.at0;
  if (paint.sameRgb) {
    // A soft rim: one colour fading out, only its alpha changes along the row.
    const uint32_t rgb = paint.one.opaque & 0xFFFFFFu;
    for (int x = xa; x <= xb; ++x, a += pa.dx) *out++ = rgb | channel(a) << 24;
    return;
  }
  float r = pr.dx * fx + pr.dy * fy + pr.at0, g = pg.dx * fx + pg.dy * fy + pg.at0,
        b = pb.dx * fx + pb.dy * fy + pb.at0;
  const uint32_t solid = paint.opaque ? 255u << 24 : 0;
#if defined(__SSE2__)
  // The four channels side by side: each lane steps and rounds as channel() does one.
  __m128 c = _mm_setr_ps(r, g, b, a);
  const __m128 step = _mm_setr_ps(pr.dx, pg.dx, pb.dx, pa.dx);
  const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f), half = _mm_set1_ps(0.5f);
  for (int x = xa; x <= xb; ++x) {
    __m128i q = _mm_cvttps_epi32(_mm_add_ps(_mm_min_ps(_mm_max_ps(c, zero), top), half));
    q = _mm_packus_epi16(_mm_packs_epi32(q, q), q);
    c = _mm_add_ps(c, step);
    *out++ = uint32_t(_mm_cvtsi128_si32(q)) | solid;  // R, G, B, A bytes
  }
#else
  for (int x = xa; x <= xb; ++x, r += pr.dx, g += pg.dx, b += pb.dx, a += pa.dx)
    *out++ = channel(r) | channel(g) << 8 | channel(b) << 16 | channel(a) << 24 | solid;
#endif
}

// Those colours painted over the n pixels from `row` on.
void paintColours(const Paint& paint, uint32_t* row, const uint32_t* w, int n) {
  if (paint.opaque && !paint.sameRgb) {
    // An opaque gradient: each pixel is its colour, nothing to blend.
    std::copy(w, w + n, row);
    return;
  }
  overWords(row, w, n);
}

// Where a piece's spans go: painted, and kept for the next frame when `keep` is given.
struct Sink {
  const PixelTarget& t;
  const PixelBox& box;  // where pixels are painted (what is kept is whole)
  FigureRows* keep;
  std::vector<uint32_t>& scratch;  // the colours of a row not kept
  void span(const Paint& paint, int y, int xa, int xb) const;
};

// The part x0..x1 of row y's span xa..xb inside the box; false when none is.
inline bool inside(const PixelBox& box, int y, int xa, int xb, int& x0, int& x1) {
  x0 = std::max(xa, box.x0);
  x1 = std::min(xb, box.x1 - 1);
  return y >= box.y0 && y < box.y1 && x0 <= x1;
}

}  // namespace

// A figure's pieces as painted: each piece's paint and its spans.
struct FigureRows {
  struct Piece {
    Paint paint;
    uint32_t first, end;  // into `spans`
  };
  int width = 0, height = 0;
  bool kept = false;
  std::vector<Piece> pieces;
  std::vector<Span> spans;
  std::vector<uint32_t> colours;  // of the spans whose colour varies along the row, in their order
};

std::shared_ptr<FigureRows> newFigureRows() { return std::make_shared<FigureRows>(); }

bool paintsAlone(const FigureRows& rows, int width, int height) {
  return rows.kept && rows.width == width && rows.height == height;
}

namespace {
void Sink::span(const Paint& paint, int y, int xa, int xb) const {
  if (keep) keep->spans.push_back({int16_t(y), int16_t(xa), int16_t(xb)});
  int x0, x1;
  bool shows = inside(box, y, xa, xb, x0, x1);
  if (!varies(paint)) {
    if (shows) paintFlat(paint, y, xa, x0, x1, t);
    return;
  }
  if (!shows && !keep) return;
  size_t n = size_t(xb - xa + 1);
  std::vector<uint32_t>& into = keep ? keep->colours : scratch;
  size_t at = keep ? into.size() : 0;
  if (into.size() < at + n) into.resize(at + n);
  colours(paint, y, xa, xb, into.data() + at);
  if (shows)
    paintColours(paint, reinterpret_cast<uint32_t*>(t.pixels + size_t(y) * size_t(t.pitch)) + x0,
                 into.data() + at + (x0 - xa), x1 - x0 + 1);
}
}  // namespace

namespace {

// The spans of the rows y0..y1 of a polygon. NL, NR and NF, when not -1, are the numbers of left,
// right and flat edges known when compiled: a small triangle's rows are mostly empty, and the
// loops over its edges then cost more than the rows' arithmetic.
template <int NL, int NR, int NF>
void fillRows(const Edges& e, const Paint& paint, double minX, double maxX, int y0, int y1, const Sink& out) {
  const int nl = NL < 0 ? e.nl : NL, nr = NR < 0 ? e.nr : NR, nf = NF < 0 ? e.nf : NF;
  const PixelTarget& t = out.t;
  for (int y = y0; y <= y1; ++y) {
    double yc = y + 0.5;
    double xl = minX - 1, xr = maxX + 1;
    bool empty = false;
    for (int i = 0; i < nf; ++i)
      if (e.flatK[i] * yc + e.flatB[i] < 0) empty = true;
    if (empty) continue;
    for (int i = 0; i < nl; ++i) xl = std::max(xl, e.left[i].slope * yc + e.left[i].offset);
    for (int i = 0; i < nr; ++i) xr = std::min(xr, e.right[i].slope * yc + e.right[i].offset);
    xl = std::max(xl, -1.0);
    xr = std::min(xr, t.width + 1.0);
    int xa = std::max(0, ceilInt(xl - 0.5)), xb = std::min(t.width - 1, ceilInt(xr - 0.5) - 1);
    if (xa > xb) continue;
    out.span(paint, y, xa, xb);
  }
}

// Starts a kept piece with its paint; its spans follow.
void keepPiece(const Sink& out, const Paint& paint) {
  if (!out.keep) return;
  auto at = uint32_t(out.keep->spans.size());
  out.keep->pieces.push_back({paint, at, at});
}
void endPiece(const Sink& out) {
  if (out.keep) out.keep->pieces.back().end = uint32_t(out.keep->spans.size());
}

// A convex polygon of 3 or 4 corners; its colour is the plane through the first three (a soft
// rim's quad is near enough a parallelogram for the fourth to lie on it).
void polygon(const Vertex* const* v, int n, const Sink& out) {
  const PixelTarget& t = out.t;
  const Vertex& v0 = *v[0];
  const Vertex& v1 = *v[1];
  const Vertex& v2 = *v[2];
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const Vertex& p = *v[i];
    const Vertex& q = *v[i + 1 < n ? i + 1 : 0];  // no division in this hot loop
    area += double(p.x) * q.y - double(q.x) * p.y;
  }
  if (std::fabs(area) < 1e-9) return;
  double minY = v0.y, maxY = v0.y, minX = v0.x, maxX = v0.x;
  for (int i = 1; i < n; ++i) {
    minY = std::min<double>(minY, v[i]->y);
    maxY = std::max<double>(maxY, v[i]->y);
    minX = std::min<double>(minX, v[i]->x);
    maxX = std::max<double>(maxX, v[i]->x);
  }
  // Clamped just outside the picture first, which changes no row inside it.
  const double hy = t.height;
  int y0 = std::max(0, ceilInt(std::clamp(minY - 0.5, -1.0, hy))),
      y1 = std::min(t.height - 1, ceilInt(std::clamp(maxY - 0.5, -1.0, hy + 1)) - 1);
  if (y0 > y1) return;
  if (maxX < 0 || minX > t.width) return;
  Edges e;
  double sign = area > 0 ? 1 : -1;
  for (int i = 0; i < n; ++i) {
    const Vertex& p = *v[i];
    const Vertex& q = *v[i + 1 < n ? i + 1 : 0];
    double ea = (p.y - q.y) * sign, eb = (q.x - p.x) * sign, ec = (double(p.x) * q.y - double(q.x) * p.y) * sign;
    if (std::fabs(ea) < 1e-12) {
      e.flatK[e.nf] = eb;
      e.flatB[e.nf++] = ec;
    } else if (ea > 0) {
      e.left[e.nl++] = {-eb / ea, -ec / ea};
    } else {
      e.right[e.nr++] = {-eb / ea, -ec / ea};
    }
  }
  Paint paint;
  const Color& c0 = v0.color;
  paint.c0 = c0;
  for (int i = 1; i < n; ++i) {
    const Color& c = v[i]->color;
    paint.uniform = paint.uniform && c == c0;
    paint.sameRgb = paint.sameRgb && c.r == c0.r && c.g == c0.g && c.b == c0.b;
  }
  if (paint.uniform && c0.a == 0) return;
  if (!paint.uniform) {
    double inv = 1.0 / ((v1.x - v0.x) * (v2.y - v0.y) - (v1.y - v0.y) * (v2.x - v0.x));
    paint.pa = plane(v0, v1, v2, &Color::a, inv);
    bool allOpaque = std::isfinite(inv);
    for (int i = 0; i < n; ++i) allOpaque = allOpaque && v[i]->color.a == 255;
    paint.opaque = allOpaque;
    if (!paint.sameRgb) {
      paint.pr = plane(v0, v1, v2, &Color::r, inv);
      paint.pg = plane(v0, v1, v2, &Color::g, inv);
      paint.pb = plane(v0, v1, v2, &Color::b, inv);
      paint.rowsUniform = paint.pr.dx == 0 && paint.pg.dx == 0 && paint.pb.dx == 0 && (allOpaque || paint.pa.dx == 0);
    }
  }
  paint.one = Source(c0.r, c0.g, c0.b);
  keepPiece(out, paint);
  // The edge counts of triangles and quads; anything else (a sliver that is nearly flat) the
  // general way.
  switch (e.nl * 100 + e.nr * 10 + e.nf) {
    case 120:
      fillRows<1, 2, 0>(e, paint, minX, maxX, y0, y1, out);
      break;
    case 210:
      fillRows<2, 1, 0>(e, paint, minX, maxX, y0, y1, out);
      break;
    case 111:
      fillRows<1, 1, 1>(e, paint, minX, maxX, y0, y1, out);
      break;
    case 220:
      fillRows<2, 2, 0>(e, paint, minX, maxX, y0, y1, out);
      break;
    case 121:
      fillRows<1, 2, 1>(e, paint, minX, maxX, y0, y1, out);
      break;
    case 211:
      fillRows<2, 1, 1>(e, paint, minX, maxX, y0, y1, out);
      break;
    case 112:
      fillRows<1, 1, 2>(e, paint, minX, maxX, y0, y1, out);
      break;
    default:
      fillRows<-1, -1, -1>(e, paint, minX, maxX, y0, y1, out);
  }
  endPiece(out);
}

bool samePlace(const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y; }

// a0 a1 b1 b0 with b0 - a0 and b1 - a1 within a quarter pixel of each other.
bool nearParallelogram(const Vertex& a0, const Vertex& a1, const Vertex& b1, const Vertex& b0) {
  double dx = (b0.x - a0.x) - (b1.x - a1.x), dy = (b0.y - a0.y) - (b1.y - a1.y);
  return dx * dx + dy * dy < 0.0625;
}

bool convexQuad(const Vertex* const* v) {
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Vertex& a = *v[i];
    const Vertex& b = *v[(i + 1) % 4];
    const Vertex& c = *v[(i + 2) % 4];
    double k = (double(b.x) - a.x) * (double(c.y) - b.y) - (double(b.y) - a.y) * (double(c.x) - b.x);
    if (std::fabs(k) < 1e-9) return false;
    int s = k > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

// The band between the rows of a-b and d-c (a.y == b.y, c.y == d.y), one colour: each row
// spans from edge a-d to edge b-c, pixel centres inside.
[[gnu::noinline]] void band(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d, const Sink& out) {
  const PixelTarget& t = out.t;
  const Color& col = a.color;
  if (col.a == 0) return;
  double top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
  // Half-open in both directions, so that bands meeting at a row or a column share no pixel.
  const double hy = t.height;
  int y0 = std::max(0, ceilInt(std::clamp(top - 0.5, -1.0, hy))),
      y1 = std::min(t.height - 1, ceilInt(std::clamp(bottom - 0.5, -1.0, hy + 1)) - 1);
  if (y0 > y1 || bottom - top < 1e-12) return;
  // x along a-d and b-c as functions of y.
  double sl = (d.x - a.x) / (d.y - a.y), sr = (c.x - b.x) / (c.y - b.y);
  Paint paint;
  paint.c0 = col;
  paint.one = Source(col.r, col.g, col.b);
  keepPiece(out, paint);
  for (int y = y0; y <= y1; ++y) {
    double yc = y + 0.5;
    double x1 = a.x + sl * (yc - a.y), x2 = b.x + sr * (yc - b.y);
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, -1.0);
    x2 = std::min(x2, t.width + 1.0);
    int xa = std::max(0, ceilInt(x1 - 0.5)), xb = std::min(t.width - 1, ceilInt(x2 - 0.5) - 1);
    if (xa > xb) continue;
    out.span(paint, y, xa, xb);
  }
  endPiece(out);
}

// The triangles of indices [from, to), grouped into bands and rim quads as they come.
void drawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices, size_t from, size_t to,
                   const Sink& out) {
  for (size_t i = from; i + 2 < to; i += 3) {
    const Vertex& a = vertices[size_t(indices[i])];
    const Vertex& b = vertices[size_t(indices[i + 1])];
    const Vertex& c = vertices[size_t(indices[i + 2])];
    // Two triangles (a b c) (a c d) of one colour between two rows make a band (rectangles and
    // the bands of convex figures): drawn in one go, and the pixels on their shared diagonal
    // only once, which a translucent band would otherwise show as a line.
    if (i + 5 < to && a.y == b.y) {
      const Vertex& a2 = vertices[size_t(indices[i + 3])];
      const Vertex& c2 = vertices[size_t(indices[i + 4])];
      const Vertex& d = vertices[size_t(indices[i + 5])];
      if (a2.x == a.x && a2.y == a.y && c2.x == c.x && c2.y == c.y && c.y == d.y && c.y != a.y && a.color == b.color &&
          b.color == c.color && c.color == d.color && a2.color == a.color && c2.color == a.color) {
        band(a, b, c, d, out);
        i += 3;
        continue;
      }
    }
    // A soft rim's piece: (a0 a1 b1) (a0 b1 b0), one colour fading out, as one quad, so each
    // row of it is visited once. Only where the rim is as wide at both ends: by a sharp corner
    // one plane of alpha would not fit it.
    if (i + 5 < to) {
      const Vertex& a2 = vertices[size_t(indices[i + 3])];
      const Vertex& c2 = vertices[size_t(indices[i + 4])];
      const Vertex& d = vertices[size_t(indices[i + 5])];
      const Vertex* quad[4] = {&a, &b, &c, &d};
      if (samePlace(a2, a) && samePlace(c2, c) && a2.color == a.color && c2.color == c.color && !(a.color == c.color) &&
          b.color == a.color && d.color == c.color && nearParallelogram(a, b, c, d) && convexQuad(quad)) {
        polygon(quad, 4, out);
        i += 3;
        continue;
      }
    }
    const Vertex* tri[3] = {&a, &b, &c};
    polygon(tri, 3, out);
  }
}

// A figure kept from an earlier frame: its spans painted again as they were worked out.
void paintKept(const FigureRows& rows, const PixelTarget& t, const PixelBox& box) {
  const Span* spans = rows.spans.data();
  const uint32_t* colour = rows.colours.data();
  int x0, x1;
  for (const FigureRows::Piece& p : rows.pieces) {
    if (!varies(p.paint)) {
      for (uint32_t s = p.first; s < p.end; ++s) {
        const Span& sp = spans[s];
        if (inside(box, sp.y, sp.xa, sp.xb, x0, x1)) paintFlat(p.paint, sp.y, sp.xa, x0, x1, t);
      }
      continue;
    }
    for (uint32_t s = p.first; s < p.end; ++s) {
      const Span& sp = spans[s];
      if (inside(box, sp.y, sp.xa, sp.xb, x0, x1))
        paintColours(p.paint, reinterpret_cast<uint32_t*>(t.pixels + size_t(sp.y) * size_t(t.pitch)) + x0,
                     colour + (x0 - sp.xa), x1 - x0 + 1);
      colour += sp.xb - sp.xa + 1;
    }
  }
}
}  // namespace

void rasterize(const std::vector<Vertex>& vertices, const std::vector<int>& indices, const PixelTarget& target,
               const std::vector<BatchFigure>& figures, const PixelBox& within) {
  if (!target.pixels) return;
  std::vector<uint32_t> scratch;
  size_t at = 0;
  const size_t end = indices.size() - indices.size() % 3;
  for (const BatchFigure& f : figures) {
    // Whatever lies between the figures (lines, pieces of a figure cut by a flush) as it comes.
    if (f.first < at || f.end > end || f.first > f.end) continue;
    drawTriangles(vertices, indices, at, f.first, Sink{target, within, nullptr, scratch});
    FigureRows* rows = f.rows;
    if (rows && paintsAlone(*rows, target.width, target.height)) {
      paintKept(*rows, target, within);
    } else if (rows) {
      rows->pieces.clear();
      rows->spans.clear();
      rows->colours.clear();
      drawTriangles(vertices, indices, f.first, f.end, Sink{target, within, rows, scratch});
      rows->width = target.width;
      rows->height = target.height;
      rows->kept = true;
    } else {
      drawTriangles(vertices, indices, f.first, f.end, Sink{target, within, nullptr, scratch});
    }
    at = f.end;
  }
  drawTriangles(vertices, indices, at, end, Sink{target, within, nullptr, scratch});
}

}  // namespace platform::render
