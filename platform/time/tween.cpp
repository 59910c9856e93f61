/*
 * Moves and scales clips over game time. Starting a tween records the clip's position, scale and
 * the clock's time, and each step computes fresh values from that record, so uneven frames add no
 * drift. The eased fraction drives either separate axes or a path. Finished tweens leave the list
 * before their callbacks go to the stage.
 */
#include "platform/time/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/display/stage.h"

namespace platform {

double Tweener::ease(Ease e, double t) {
  // Clamping makes a late step land exactly on the target; QuadOut at 0.5 gives 0.75.
  t = std::clamp(t, 0.0, 1.0);
  switch (e) {
    case Ease::QuadOut:
      return -t * (t - 2);
    case Ease::SineIn:
      return 1 - std::cos(t * M_PI / 2);
    case Ease::Linear:
      return t;
  }
  return t;
}

void Tweener::to(const ClipPtr& clip, TweenOptions tween) {
  if (!tween.path.empty()) {
    tween.x = tween.path.back().x;
    tween.y = tween.path.back().y;
  }
  tweens_.push_back(
      {clip, std::move(tween), stage_.clock().now(), clip->x(), clip->y(), clip->scaleX(), clip->scaleY()});
}

void Tweener::killTweensOf(const Clip* clip) {
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [&](const Running& r) { return r.clip.get() == clip; }),
                tweens_.end());
}

namespace {
// Catmull-Rom through start, the via points and the end; a single point is a straight line.
Point alongPath(Point start, const std::vector<Point>& path, double t) {
  std::vector<Point> pts{start};
  pts.insert(pts.end(), path.begin(), path.end());
  if (pts.size() == 2) return {start.x + (pts[1].x - start.x) * t, start.y + (pts[1].y - start.y) * t};
  double seg = t * double(pts.size() - 1);
  // The cap keeps the end on the last segment: with three points and t = 1, seg is 2, i becomes 1
  // and u is 1, which yields the final point.
  size_t i = std::min(size_t(seg), pts.size() - 2);
  double u = seg - double(i);
  // The end points stand in for the neighbours missing at either end.
  Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
  auto cr = [u](double a, double b, double c, double d) {
    return 0.5 * ((2 * b) + (-a + c) * u + (2 * a - 5 * b + 4 * c - d) * u * u + (-a + 3 * b - 3 * c + d) * u * u * u);
  };
  return {cr(p0.x, p1.x, p2.x, p3.x), cr(p0.y, p1.y, p2.y, p3.y)};
}
}  // namespace

void Tweener::step(double now) {
  // Tweens started by a completion callback begin with the next step.
  std::vector<Running> current;
  current.swap(tweens_);
  std::vector<std::function<void()>> done;
  std::vector<Running> keep;
  for (auto& r : current) {
    double dur = r.tween.seconds * 1000.0;
    // A duration of zero or less completes on its first step, without a division by zero.
    double t = dur <= 0 ? 1 : (now - r.start) / dur;
    double k = ease(r.tween.ease, t);
    Clip& c = *r.clip;
    if (!r.tween.path.empty()) {
      Point p = alongPath({r.x0, r.y0}, r.tween.path, k);
      c.setPosition(p.x, p.y);
    } else {
      if (r.tween.x) c.setX(r.x0 + (*r.tween.x - r.x0) * k);
      if (r.tween.y) c.setY(r.y0 + (*r.tween.y - r.y0) * k);
    }
    if (r.tween.scaleX) c.setScaleX(r.sx0 + (*r.tween.scaleX - r.sx0) * k);
    if (r.tween.scaleY) c.setScaleY(r.sy0 + (*r.tween.scaleY - r.sy0) * k);
    if (t >= 1) {
      if (r.tween.onComplete) done.push_back(std::move(r.tween.onComplete));
    } else {
      keep.push_back(std::move(r));
    }
  }
  keep.insert(keep.end(), std::make_move_iterator(tweens_.begin()), std::make_move_iterator(tweens_.end()));
  tweens_.swap(keep);
  // Run last, so a callback that starts or kills tweens works on the rebuilt list, not on one
  // being walked.
  for (auto& fn : done) stage_.handleEvent(fn);
}

}  // namespace platform
