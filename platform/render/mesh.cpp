#include "platform/render/mesh.h"

#include <cmath>
#include <functional>

namespace platform::render {

namespace {
double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double signedArea(const std::vector<Point>& p) {
  double s = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += p[j].x * p[i].y - p[i].x * p[j].y;
  return s / 2;
}

// Consecutive duplicates (and a closing duplicate) would give zero-length edges and NaN normals.
std::vector<Point> cleaned(const std::vector<Point>& in) {
  std::vector<Point> out;
  out.reserve(in.size());
  for (auto& p : in) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (!out.empty() && std::fabs(out.back().x - p.x) < 1e-6 && std::fabs(out.back().y - p.y) < 1e-6) continue;
    out.push_back(p);
  }
  while (out.size() > 1 && std::fabs(out.front().x - out.back().x) < 1e-6 &&
         std::fabs(out.front().y - out.back().y) < 1e-6)
    out.pop_back();
  return out;
}

// Outward unit-offset directions at each corner of a polygon with positive signed area.
std::vector<Point> cornerNormals(const std::vector<Point>& p) {
  size_t n = p.size();
  std::vector<Point> edgeN(n), out(n);
  for (size_t i = 0; i < n; ++i) {
    Point a = p[i], b = p[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    edgeN[i] = len > 0 ? Point{dy / len, -dx / len} : Point{};
  }
  for (size_t i = 0; i < n; ++i) {
    Point n0 = edgeN[(i + n - 1) % n], n1 = edgeN[i];
    double mx = (n0.x + n1.x) / 2, my = (n0.y + n1.y) / 2, l2 = mx * mx + my * my;
    // 1/|m|^2 keeps each edge exactly d away; the cap is a miter limit for sharp corners.
    double k = l2 > 1e-6 ? std::min(1.0 / l2, 4.0) : 0;
    out[i] = {mx * k, my * k};
  }
  return out;
}

Color transparent(Color c) { return {c.r, c.g, c.b, 0}; }

Vertex vert(Point p, Color c) { return Vertex{float(p.x), float(p.y), c, 0, 0}; }

bool insideConvex(const Vertex& v, const Convex& c, double orient) {
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
    if (cross(c[j], c[i], {v.x, v.y}) * orient < -1e-9) return false;
  return true;
}

Vertex lerp(const Vertex& a, const Vertex& b, double t) {
  auto mix = [t](double x, double y) { return x + (y - x) * t; };
  auto mixc = [&](uint8_t x, uint8_t y) { return uint8_t(std::lround(std::clamp(mix(x, y), 0.0, 255.0))); };
  return Vertex{
      float(mix(a.x, b.x)),
      float(mix(a.y, b.y)),
      {mixc(a.color.r, b.color.r), mixc(a.color.g, b.color.g), mixc(a.color.b, b.color.b), mixc(a.color.a, b.color.a)},
      float(mix(a.u, b.u)),
      float(mix(a.v, b.v))};
}
}  // namespace

bool isConvex(const std::vector<Point>& p) {
  if (p.size() < 3) return false;
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    double c = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
    if (std::fabs(c) < 1e-9) continue;
    int s = c > 0 ? 1 : -1;
    if (sign && s != sign) return false;
    sign = s;
  }
  return true;
}

std::vector<int> triangulate(const std::vector<Point>& pts) {
  std::vector<int> out;
  size_t n = pts.size();
  if (n < 3) return out;
  std::vector<int> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = int(i);
  if (signedArea(pts) < 0) std::reverse(idx.begin(), idx.end());
  auto inTriangle = [&](Point p, Point a, Point b, Point c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
  };
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < n * n) {
    bool cut = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      int ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Point a = pts[size_t(ia)], b = pts[size_t(ib)], c = pts[size_t(ic)];
      if (cross(a, b, c) <= 1e-12) continue;  // reflex or flat: not an ear
      bool empty = true;
      for (int j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        if (inTriangle(pts[size_t(j)], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      idx.erase(idx.begin() + long(i));
      cut = true;
      break;
    }
    if (!cut) break;  // self-intersecting outline: fill what remains as a fan
  }
  for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
  return out;
}

std::vector<Vertex> clipConvex(const std::vector<Vertex>& subject, const Convex& clipper) {
  if (clipper.size() < 3) return {};
  std::vector<Point> cp(clipper.begin(), clipper.end());
  double orient = signedArea(cp) >= 0 ? 1 : -1;
  std::vector<Vertex> out = subject;
  for (size_t i = 0, j = clipper.size() - 1; i < clipper.size() && !out.empty(); j = i++) {
    Point a = clipper[j], b = clipper[i];
    std::vector<Vertex> in = std::move(out);
    out.clear();
    for (size_t k = 0; k < in.size(); ++k) {
      const Vertex& p = in[k];
      const Vertex& q = in[(k + 1) % in.size()];
      double dp = cross(a, b, {p.x, p.y}) * orient, dq = cross(a, b, {q.x, q.y}) * orient;
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
    }
  }
  return out.size() >= 3 ? out : std::vector<Vertex>{};
}

ClipRegion ClipRegion::intersect(const ClipRegion& other) const {
  if (unlimited) return other;
  if (other.unlimited) return *this;
  ClipRegion r;
  r.unlimited = false;
  for (auto& a : pieces) {
    std::vector<Vertex> va;
    for (auto& p : a) va.push_back(vert(p, {}));
    for (auto& b : other.pieces) {
      auto v = clipConvex(va, b);
      if (v.size() < 3) continue;
      Convex c;
      for (auto& x : v) c.push_back({x.x, x.y});
      r.pieces.push_back(std::move(c));
    }
  }
  return r;
}

void MeshBuilder::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  auto emit = [this](const Vertex& x, const Vertex& y, const Vertex& z) {
    int base = int(vertices.size());
    vertices.push_back(x);
    vertices.push_back(y);
    vertices.push_back(z);
    indices.insert(indices.end(), {base, base + 1, base + 2});
  };
  if (!clip_ || clip_->unlimited) return emit(a, b, c);
  float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
  float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
  for (auto& piece : clip_->pieces) {
    double l = piece[0].x, r = l, t = piece[0].y, bt = t;
    for (auto& p : piece) {
      l = std::min(l, p.x);
      r = std::max(r, p.x);
      t = std::min(t, p.y);
      bt = std::max(bt, p.y);
    }
    if (maxX < l || minX > r || maxY < t || minY > bt) continue;
    std::vector<Point> pp(piece.begin(), piece.end());
    double orient = signedArea(pp) >= 0 ? 1 : -1;
    if (insideConvex(a, piece, orient) && insideConvex(b, piece, orient) && insideConvex(c, piece, orient)) {
      emit(a, b, c);
      continue;
    }
    auto poly = clipConvex({a, b, c}, piece);
    for (size_t i = 1; i + 1 < poly.size(); ++i) emit(poly[0], poly[i], poly[i + 1]);
  }
}

void MeshBuilder::fillPolygon(const std::vector<Point>& in, Color color) {
  std::vector<Point> pts = cleaned(in);
  if (pts.size() < 3 || color.a == 0) return;
  if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (isConvex(pts)) {
    fillConvexBands(pts, color);
  } else {
    auto tri = triangulate(pts);
    for (size_t i = 0; i + 2 < tri.size(); i += 3)
      triangle(vert(pts[size_t(tri[i])], color), vert(pts[size_t(tri[i + 1])], color),
               vert(pts[size_t(tri[i + 2])], color));
  }
  rim(pts, color);
}

void MeshBuilder::rim(const std::vector<Point>& pts, Color color) {
  if (fringe_ <= 0 || pts.size() < 3) return;
  // The rim fades from the colour at the edge to nothing `fringe_` pixels outside it.
  auto normals = cornerNormals(pts);
  Color clear = transparent(color);
  for (size_t i = 0; i < pts.size(); ++i) {
    size_t j = (i + 1) % pts.size();
    Point oi{pts[i].x + normals[i].x * fringe_, pts[i].y + normals[i].y * fringe_};
    Point oj{pts[j].x + normals[j].x * fringe_, pts[j].y + normals[j].y * fringe_};
    // A long slanted rim is cut into short pieces: a rasterizer that walks each triangle's
    // bounding box would otherwise walk a square the size of the whole edge.
    double len = std::hypot(pts[j].x - pts[i].x, pts[j].y - pts[i].y);
    int pieces = rimPiece_ > 0 ? std::clamp(int(len / rimPiece_), 1, 64) : 1;
    for (int k = 0; k < pieces; ++k) {
      double t0 = double(k) / pieces, t1 = double(k + 1) / pieces;
      auto at = [](Point a, Point b, double t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
      Point a0 = at(pts[i], pts[j], t0), a1 = at(pts[i], pts[j], t1), b0 = at(oi, oj, t0), b1 = at(oi, oj, t1);
      triangle(vert(a0, color), vert(a1, color), vert(b1, clear));
      triangle(vert(a0, color), vert(b1, clear), vert(b0, clear));
    }
  }
}

void MeshBuilder::fillConvexBands(const std::vector<Point>& pts, Color color) {
  // Horizontal bands between the corners' heights, each a trapezoid of two triangles: every
  // triangle then is about as large as its bounding box (a fan's slivers are not).
  size_t n = pts.size(), top = 0, bottom = 0;
  for (size_t i = 1; i < n; ++i) {
    if (pts[i].y < pts[top].y) top = i;
    if (pts[i].y > pts[bottom].y) bottom = i;
  }
  std::vector<Point> left, right;  // the two chains from the top corner down to the bottom one
  for (size_t i = top;; i = (i + 1) % n) {
    left.push_back(pts[i]);
    if (i == bottom) break;
  }
  for (size_t i = top;; i = (i + n - 1) % n) {
    right.push_back(pts[i]);
    if (i == bottom) break;
  }
  std::vector<double> ys;
  for (auto& p : pts) ys.push_back(p.y);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }), ys.end());
  auto xAt = [](const std::vector<Point>& chain, size_t& seg, double y) {
    while (seg + 2 < chain.size() && chain[seg + 1].y < y) ++seg;
    Point a = chain[seg], b = chain[std::min(seg + 1, chain.size() - 1)];
    if (std::fabs(b.y - a.y) < 1e-12) return y <= a.y ? a.x : b.x;
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
  };
  size_t sl = 0, sr = 0;
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    double y0 = ys[k], y1 = ys[k + 1];
    xAt(left, sl, (y0 + y1) / 2);  // moves each chain to the edge that spans this band
    xAt(right, sr, (y0 + y1) / 2);
    size_t la = sl, ra = sr;
    double xl0 = xAt(left, la, y0), xr0 = xAt(right, ra, y0);
    double xl1 = xAt(left, la, y1), xr1 = xAt(right, ra, y1);
    Vertex a = vert({xl0, y0}, color), b = vert({xr0, y0}, color), c = vert({xr1, y1}, color),
           d = vert({xl1, y1}, color);
    triangle(a, b, c);
    triangle(a, c, d);
  }
}

std::vector<Point> MeshBuilder::grow(const std::vector<Point>& in, double d) {
  std::vector<Point> pts = cleaned(in);
  if (pts.size() < 3) return pts;
  if (signedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  auto normals = cornerNormals(pts);
  for (size_t i = 0; i < pts.size(); ++i) pts[i] = {pts[i].x + normals[i].x * d, pts[i].y + normals[i].y * d};
  return pts;
}

void MeshBuilder::disc(Point c, double r, Color color) {
  int n = std::clamp(int(r * 1.5) + 8, 8, 64);
  std::vector<Point> pts;
  pts.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    pts[size_t(i)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  fillPolygon(pts, color);
}

void MeshBuilder::band(const std::vector<Point>& left, const std::vector<Point>& right, bool closed, Color color,
                       const std::vector<Point>& startCap, const std::vector<Point>& endCap) {
  size_t n = left.size(), segs = closed ? n : n - 1;
  for (size_t k = 0; k < segs; ++k) {
    size_t j = (k + 1) % n;
    Vertex a = vert(left[k], color), b = vert(left[j], color), c = vert(right[j], color), d = vert(right[k], color);
    triangle(a, b, c);
    triangle(a, c, d);
  }
  // A cap is a fan from the middle of the band's end.
  auto fan = [&](Point from, const std::vector<Point>& cap, Point to) {
    if (cap.empty()) return;
    Vertex centre = vert({(from.x + to.x) / 2, (from.y + to.y) / 2}, color);
    Point last = from;
    for (const Point& p : cap) {
      triangle(centre, vert(last, color), vert(p, color));
      last = p;
    }
    triangle(centre, vert(last, color), vert(to, color));
  };
  fan(right.front(), startCap, left.front());
  fan(left.back(), endCap, right.back());
  if (fringe_ <= 0) return;
  auto outward = [](std::vector<Point> loop) {
    loop = cleaned(loop);
    if (signedArea(loop) < 0) std::reverse(loop.begin(), loop.end());
    return loop;
  };
  if (!closed) {
    // One outline around the whole band: rims along both sides and across both ends.
    std::vector<Point> loop = left;
    loop.insert(loop.end(), endCap.begin(), endCap.end());
    loop.insert(loop.end(), right.rbegin(), right.rend());
    loop.insert(loop.end(), startCap.begin(), startCap.end());
    return rim(outward(loop), color);
  }
  // A ring: the outer side's rim fades outward, the inner side's into the hole.
  std::vector<Point> a = outward(left), b = outward(right);
  bool leftOuter = std::fabs(signedArea(a)) >= std::fabs(signedArea(b));
  std::vector<Point>& inner = leftOuter ? b : a;
  std::reverse(inner.begin(), inner.end());
  rim(leftOuter ? a : b, color);
  rim(inner, color);
}

void MeshBuilder::strokePolyline(const std::vector<Point>& in, bool closed, double width, Color color, Join join) {
  std::vector<Point> pts = cleaned(in);
  if (pts.empty() || width <= 0 || color.a == 0) return;
  double h = width / 2;
  if (pts.size() == 1) {
    if (join == Join::Round) disc(pts[0], h, color);
    return;
  }
  if (closed && pts.size() < 3) closed = false;  // there and back along one segment
  size_t n = pts.size(), segs = closed ? n : n - 1;
  // The unit direction and length of each segment.
  std::vector<Point> dir(segs);
  std::vector<double> len(segs);
  for (size_t s = 0; s < segs; ++s) {
    Point a = pts[s], b = pts[(s + 1) % n];
    len[s] = std::hypot(b.x - a.x, b.y - a.y);
    dir[s] = {(b.x - a.x) / len[s], (b.y - a.y) / len[s]};
  }
  // Where the outline turns so little that a mitred corner lies within a few hundredths of a
  // pixel of a round one (the pieces of a flattened curve), the segments are joined into one band
  // whose sides carry a single rim; elsewhere the band breaks and a disc rounds the corner. A
  // mitred stroke is one band all round.
  auto smooth = [&](size_t i) {  // vertex i, between segments i - 1 and i
    if (!closed && (i == 0 || i == n - 1)) return false;
    if (join == Join::Miter) return true;
    size_t sp = (i + segs - 1) % segs, sn = i % segs;
    double c = dir[sp].x * dir[sn].x + dir[sp].y * dir[sn].y;
    if (c <= 0) return false;
    double halfCos = std::sqrt((1 + c) / 2), halfTan = std::sqrt((1 - c) / (1 + c));
    return h * (1 / halfCos - 1) <= 0.03 && h * halfTan <= std::min(len[sp], len[sn]) / 2;
  };
  // The offset from a segment's centre line to the band's left side; at a joined vertex, the
  // miter's half-diagonal between its two segments.
  auto normalOf = [&](size_t s) { return Point{-dir[s % segs].y * h, dir[s % segs].x * h}; };
  auto offset = [&](size_t i) {
    Point a = normalOf(i + segs - 1), b = normalOf(i);
    double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2, l2 = (mx * mx + my * my) / (h * h);
    double k = l2 > 1e-6 ? std::min(1.0 / l2, 4.0) : 0;  // the same miter limit as a grown outline
    return Point{mx * k, my * k};
  };
  std::vector<bool> joined(n);
  size_t breaks = 0;
  for (size_t i = 0; i < n; ++i) {
    joined[i] = smooth(i);
    if (!joined[i]) ++breaks;
  }
  if (closed && breaks == 0) {
    std::vector<Point> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
      Point o = offset(i);
      left[i] = {pts[i].x + o.x, pts[i].y + o.y};
      right[i] = {pts[i].x - o.x, pts[i].y - o.y};
    }
    return band(left, right, true, color);
  }
  // Runs of joined segments from one break to the next (a closed outline's last run comes back
  // to its first break).
  std::vector<size_t> at;
  for (size_t i = 0; i < n; ++i)
    if (!joined[i]) at.push_back(i);
  if (closed) at.push_back(at.front() + n);
  // A round end: half a disc's points around the end, from one side of the band to the other.
  const bool rounded = join == Join::Round && h >= 1;
  auto cap = [&](size_t i, bool start) {
    Point d = dir[start ? 0 : segs - 1], nrm{-d.y, d.x};
    if (start) d = {-d.x, -d.y}, nrm = {-nrm.x, -nrm.y};
    int k = std::max(2, std::clamp(int(h * 1.5) + 8, 8, 64) / 2);
    std::vector<Point> out;
    for (int j = 1; j < k; ++j) {
      double a = M_PI * j / k, c = std::cos(a), sn = std::sin(a);
      out.push_back({pts[i].x + h * (nrm.x * c + d.x * sn), pts[i].y + h * (nrm.y * c + d.y * sn)});
    }
    return out;
  };
  for (size_t r = 0; r + 1 < at.size(); ++r) {
    std::vector<Point> left, right;
    for (size_t v = at[r]; v <= at[r + 1]; ++v) {
      Point o = v == at[r] ? normalOf(v) : v == at[r + 1] ? normalOf(v + segs - 1) : offset(v % n);
      Point p = pts[v % n];
      left.push_back({p.x + o.x, p.y + o.y});
      right.push_back({p.x - o.x, p.y - o.y});
    }
    bool startCap = rounded && !closed && at[r] == 0, endCap = rounded && !closed && at[r + 1] == n - 1;
    std::vector<Point> before = startCap ? cap(0, true) : std::vector<Point>{},
                       after = endCap ? cap(n - 1, false) : std::vector<Point>{};
    if (left.size() == 2) {
      // One segment: a plain quad, or with its caps a convex capsule.
      std::vector<Point> outline{left[0]};
      outline.insert(outline.end(), {left[1]});
      outline.insert(outline.end(), after.begin(), after.end());
      outline.insert(outline.end(), {right[1], right[0]});
      outline.insert(outline.end(), before.begin(), before.end());
      fillPolygon(outline, color);
    } else {
      band(left, right, false, color, before, after);
    }
  }
  // Round corners where the band breaks (and the ends of a mitred open line).
  if (h >= 1) {
    for (size_t i = 0; i < n; ++i)
      if (!joined[i] && !(rounded && !closed && (i == 0 || i == n - 1))) disc(pts[i], h, color);
  }
}

void MeshBuilder::paintGradient(size_t firstIndex, const Gradient& g, const Matrix& toLocal, double alpha) {
  if (firstIndex >= indices.size()) return;
  struct Corner {
    float x, y;
    double cover;  // 0 to 1
    Color c;       // the gradient's colour here
  };
  auto corner = [&](float x, float y, double cover) { return Corner{x, y, cover, g.at(toLocal.apply({x, y}))}; };
  std::vector<Vertex> outV;
  std::vector<int> outI;
  auto emit = [&](const Corner& a, const Corner& b, const Corner& c) {
    int base = int(outV.size());
    for (const Corner* k : {&a, &b, &c}) {
      Color col = k->c;
      col.a = uint8_t(std::lround(std::clamp(col.a * k->cover * alpha, 0.0, 255.0)));
      outV.push_back(Vertex{k->x, k->y, col, 0, 0});
    }
    outI.insert(outI.end(), {base, base + 1, base + 2});
  };
  // A side is cut in two while the gradient along it strays from the straight blend of its ends
  // (by more than about one level of a channel) and it is longer than a pixel. The choice
  // depends on the side alone, so the two triangles that share it agree and no crack opens.
  auto differs = [](Color a, Color b) {
    return std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1 || std::abs(a.a - b.a) > 1;
  };
  auto mixed = [](Color x, Color y, double t) {
    auto m = [t](uint8_t u, uint8_t v) { return uint8_t(std::lround(u + (v - u) * t)); };
    return Color{m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
  };
  auto needsCut = [&](const Corner& p, const Corner& q) {
    if (std::hypot(q.x - p.x, q.y - p.y) <= 1.0) return false;
    for (double t : {0.25, 0.5, 0.75}) {
      Color there = g.at(toLocal.apply({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}));
      if (differs(there, mixed(p.c, q.c, t))) return true;
    }
    return false;
  };
  auto middle = [&](const Corner& p, const Corner& q) {
    return corner((p.x + q.x) / 2, (p.y + q.y) / 2, (p.cover + q.cover) / 2);
  };
  std::function<void(const Corner&, const Corner&, const Corner&, int)> cut = [&](const Corner& a, const Corner& b,
                                                                                  const Corner& c, int depth) {
    if (depth > 24) return emit(a, b, c);
    bool ab = needsCut(a, b), bc = needsCut(b, c), ca = needsCut(c, a);
    if (!ab && !bc && !ca) {
      // A stop can lie inside a small triangle whose sides are all right: a point in the
      // middle, which changes none of the sides, takes it.
      Corner m = corner((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.cover + b.cover + c.cover) / 3);
      Color mean{uint8_t((a.c.r + b.c.r + c.c.r) / 3), uint8_t((a.c.g + b.c.g + c.c.g) / 3),
                 uint8_t((a.c.b + b.c.b + c.c.b) / 3), uint8_t((a.c.a + b.c.a + c.c.a) / 3)};
      double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      if (depth < 20 && area > 1 && differs(m.c, mean)) {
        cut(a, b, m, depth + 1);
        cut(b, c, m, depth + 1);
        cut(c, a, m, depth + 1);
        return;
      }
      return emit(a, b, c);
    }
    if (ab && bc && ca) {
      Corner mab = middle(a, b), mbc = middle(b, c), mca = middle(c, a);
      cut(a, mab, mca, depth + 1);
      cut(mab, b, mbc, depth + 1);
      cut(mca, mbc, c, depth + 1);
      cut(mab, mbc, mca, depth + 1);
      return;
    }
    // One or two sides cut: turn the corners so that the first cut side is p-q.
    const Corner *p = &a, *q = &b, *r = &c;
    bool pq = ab, qr = bc, rp = ca;
    while (!pq || (rp && !qr)) {
      std::swap(p, q), std::swap(q, r);  // (p, q, r) -> (q, r, p)
      bool t = pq;
      pq = qr, qr = rp, rp = t;
    }
    Corner mpq = middle(*p, *q);
    if (!qr && !rp) {
      cut(*p, mpq, *r, depth + 1);
      cut(mpq, *q, *r, depth + 1);
    } else {  // p-q and q-r
      Corner mqr = middle(*q, *r);
      cut(mpq, *q, mqr, depth + 1);
      cut(*p, mpq, mqr, depth + 1);
      cut(*p, mqr, *r, depth + 1);
    }
  };
  // A linear gradient is a straight blend between each two stops and one colour beyond the
  // first and the last: the triangle cut along the stops' lines takes it exactly, piece by piece.
  double gx = g.to.x - g.from.x, gy = g.to.y - g.from.y, glen2 = gx * gx + gy * gy;
  auto offsetAt = [&](float x, float y) {
    Point p = toLocal.apply({x, y});
    return glen2 > 0 ? ((p.x - g.from.x) * gx + (p.y - g.from.y) * gy) / glen2 : 0.0;
  };
  const std::vector<GradientStop>& stops = g.stops;
  // The colour at offset t in the stretch from stop `lo` on (stops[lo].offset <= t), as at() blends it.
  auto colourIn = [&](size_t lo, double t) {
    if (lo + 1 >= stops.size() || t <= stops[lo].offset) return stops[std::min(lo, stops.size() - 1)].color;
    const GradientStop &p = stops[lo], &q = stops[lo + 1];
    double k = q.offset > p.offset ? std::min((t - p.offset) / (q.offset - p.offset), 1.0) : 1;
    auto mix = [k](uint8_t x, uint8_t y) { return uint8_t(std::lround(x + (y - x) * k)); };
    return Color{mix(p.color.r, q.color.r), mix(p.color.g, q.color.g), mix(p.color.b, q.color.b),
                 mix(p.color.a, q.color.a)};
  };
  struct Slab {
    float x, y;
    double cover, t;
  };
  // The stretch that offset t lies in, from stretch `lo` on.
  auto stretchOf = [&](double t, size_t lo) {
    while (lo + 2 < stops.size() && stops[lo + 1].offset < t) ++lo;
    return lo;
  };
  auto emitPiece = [&](const std::vector<Slab>& piece, size_t lo) {
    if (piece.size() < 3) return;
    auto at = [&](const Slab& s) { return Corner{s.x, s.y, s.cover, colourIn(stretchOf(s.t, lo), s.t)}; };
    Corner first = at(piece[0]);
    for (size_t k = 1; k + 1 < piece.size(); ++k) emit(first, at(piece[k]), at(piece[k + 1]));
  };
  // The part of `poly` on one side of offset s (below it, or at and above it).
  auto side = [](const std::vector<Slab>& poly, double s, bool below) {
    std::vector<Slab> out;
    for (size_t k = 0; k < poly.size(); ++k) {
      const Slab &p = poly[k], &q = poly[(k + 1) % poly.size()];
      double dp = below ? s - p.t : p.t - s, dq = below ? s - q.t : q.t - s;
      if (dp >= 0) out.push_back(p);
      if ((dp >= 0) != (dq >= 0)) {
        // Worked out from the same end whichever way the side is walked, so that the two
        // triangles that share it cut it at the very same point and no crack opens between them.
        bool flip = q.x < p.x || (q.x == p.x && q.y < p.y);
        const Slab &from = flip ? q : p, &to = flip ? p : q;
        double u = flip ? dq / (dq - dp) : dp / (dp - dq);
        out.push_back(Slab{float(from.x + (to.x - from.x) * u), float(from.y + (to.y - from.y) * u),
                           from.cover + (to.cover - from.cover) * u, s});
      }
    }
    return out;
  };
  // A stop whose colour lies within a level of the straight blend of its neighbours needs no
  // cut. Decided for the whole figure, so that neighbouring triangles cut along the same lines.
  std::vector<bool> cutAt(stops.size(), true);
  for (size_t k = 1; k + 1 < stops.size(); ++k) {
    const GradientStop &p = stops[k - 1], &q = stops[k + 1];
    if (q.offset - p.offset <= 0 || stops[k].offset <= p.offset || stops[k].offset >= q.offset) continue;
    cutAt[k] = differs(stops[k].color, mixed(p.color, q.color, (stops[k].offset - p.offset) / (q.offset - p.offset)));
  }
  auto linearSlabs = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
    std::vector<Slab> rest;
    for (const Vertex* v : {&a, &b, &c}) rest.push_back(Slab{v->x, v->y, v->color.a / 255.0, offsetAt(v->x, v->y)});
    // Below the first stop is its colour alone; then one stretch per pair of stops.
    size_t lo = 0;
    for (size_t k = 0; k < stops.size() && rest.size() >= 3; ++k) {
      if (!cutAt[k]) continue;
      double low = rest[0].t, high = rest[0].t;
      for (auto& v : rest) low = std::min(low, v.t), high = std::max(high, v.t);
      if (high <= stops[k].offset) break;
      if (low < stops[k].offset) {
        emitPiece(side(rest, stops[k].offset, true), lo);
        rest = side(rest, stops[k].offset, false);
      }
      lo = k;
    }
    emitPiece(rest, lo);
  };
  for (size_t i = firstIndex; i + 2 < indices.size(); i += 3) {
    const Vertex &a = vertices[size_t(indices[i])], &b = vertices[size_t(indices[i + 1])],
                 &c = vertices[size_t(indices[i + 2])];
    if (!g.radial) {
      linearSlabs(a, b, c);
      continue;
    }
    cut(corner(a.x, a.y, a.color.a / 255.0), corner(b.x, b.y, b.color.a / 255.0), corner(c.x, c.y, c.color.a / 255.0),
        0);
  }
  // The figure's own triangles were the last ones made: replace them (and their vertices).
  size_t firstVertex = vertices.size();
  for (size_t i = firstIndex; i < indices.size(); ++i) firstVertex = std::min(firstVertex, size_t(indices[i]));
  vertices.resize(firstVertex);
  indices.resize(firstIndex);
  int base = int(vertices.size());
  vertices.insert(vertices.end(), outV.begin(), outV.end());
  for (int i : outI) indices.push_back(base + i);
}

void MeshBuilder::fillRect(const Rect& r, Color color) {
  if (r.empty() || color.a == 0) return;
  Vertex a = vert({r.x, r.y}, color), b = vert({r.right(), r.y}, color), c = vert({r.right(), r.bottom()}, color),
         d = vert({r.x, r.bottom()}, color);
  triangle(a, b, c);
  triangle(a, c, d);
}

void MeshBuilder::texturedQuad(const Point c[4], Color tint, float u1, float v1) {
  Vertex a{float(c[0].x), float(c[0].y), tint, 0, 0};
  Vertex b{float(c[1].x), float(c[1].y), tint, u1, 0};
  Vertex d{float(c[2].x), float(c[2].y), tint, u1, v1};
  Vertex e{float(c[3].x), float(c[3].y), tint, 0, v1};
  triangle(a, b, d);
  triangle(a, d, e);
}

}  // namespace platform::render
