#pragma once
// Tweens of x, y and scale over a duration, stepped once per frame tick.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/clip.h"

namespace platform {

enum class Ease { QuadOut, SineIn, Linear };

struct TweenOptions {
  double seconds = 0.5;
  std::optional<double> x, y, scaleX, scaleY;
  // A curve through these points to the end (x, y): with one point the point is the end itself.
  std::vector<Point> path;
  Ease ease = Ease::QuadOut;  // the kit's default
  std::function<void()> onComplete;
};

class Tweener {
 public:
  explicit Tweener(class Stage& stage) : stage_(stage) {}
  void to(const ClipPtr& clip, TweenOptions tween);
  void killTweensOf(const Clip* clip);
  // Advances every tween to game time `now` (ms); completions run in the order tweens started.
  void step(double now);
  size_t active() const { return tweens_.size(); }
  static double ease(Ease e, double t);

 private:
  struct Running {
    ClipPtr clip;
    TweenOptions tween;
    double start;
    double x0, y0, sx0, sy0;
  };
  Stage& stage_;
  std::vector<Running> tweens_;
};

}  // namespace platform
