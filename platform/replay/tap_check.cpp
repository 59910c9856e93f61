#include "platform/replay/tap_check.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/replay/plain_value.h"

namespace platform::replay {

bool isWithin(const Clip* hit, const Clip* clip) {
  for (const Clip* c = hit; c; c = c->parent())
    if (c == clip) return true;
  return false;
}

namespace {

// Candidate points: the centre, then a grid over the bounds, nearest to the centre first. A grid
// of 15 x 15 finds any part of a clip wider than a fifteenth of its bounds.
std::vector<Point> candidatePoints(const Rect& b) {
  constexpr int kGrid = 15;
  std::vector<Point> pts;
  pts.push_back(b.centre());
  for (int i = 0; i < kGrid; ++i)
    for (int j = 0; j < kGrid; ++j) pts.push_back({b.x + (i + 0.5) * b.w / kGrid, b.y + (j + 0.5) * b.h / kGrid});
  Point c = b.centre();
  std::stable_sort(pts.begin() + 1, pts.end(), [&](Point a, Point d) {
    return std::hypot(a.x - c.x, a.y - c.y) < std::hypot(d.x - c.x, d.y - c.y);
  });
  return pts;
}

std::string at(Point p) { return "(" + plainNumber(p.x) + ", " + plainNumber(p.y) + ")"; }

}  // namespace

TapCheck checkTap(Stage& stage, const std::string& path, TapNeed need) {
  TapCheck out;
  if (inputLocked(stage)) {
    out.reason = "input is locked";
    return out;
  }
  ClipLookup found = findClip(stage, path);
  if (!found.clip) {
    out.reason = found.error;
    out.fatal = found.ambiguous;
    return out;
  }
  out.clip = found.clip;
  const Clip& clip = *found.clip;
  if (!clip.onStage()) {
    out.reason = "'" + path + "' is not on the stage";
    return out;
  }
  for (const Clip* c = &clip; c && c->parent(); c = c->parent()) {
    if (!c->visible()) {
      out.reason =
          c == &clip ? "'" + path + "' is hidden" : "'" + path + "' is inside " + pathOf(*c) + ", which is hidden";
      return out;
    }
  }
  if (need == TapNeed::Handler) {
    bool handled = false;
    for (const Clip* c = &clip; c && !handled; c = c->parent()) handled = c->hasTap();
    if (!handled) {
      out.reason = "neither '" + path + "' nor a clip above it has a tap handler";
      return out;
    }
  }
  Rect bounds = clip.worldBounds().intersection({0, 0, stage.width(), stage.height()});
  if (bounds.empty()) {
    out.reason = "'" + path + "' draws nothing on the stage";
    return out;
  }
  // A point where a part of the clip with a handler of its own would take the tap first (an item
  // lying in the room, for a tap on the room) is used only when no point reaches the clip itself.
  auto ownHandlerBelow = [&](const Clip* hit) {
    for (const Clip* c = hit; c && c != &clip; c = c->parent())
      if (c->hasTap() || c->hasPress()) return true;
    return false;
  };
  std::string blocked;
  std::optional<Point> viaPart;
  for (Point p : candidatePoints(bounds)) {
    HitResult hit = stage.hitTest(p);
    if (hit.target && isWithin(hit.target, &clip)) {
      if (!viaPart && ownHandlerBelow(hit.target)) {
        viaPart = p;
        continue;
      }
      if (!ownHandlerBelow(hit.target)) {
        out.ready = true;
        out.point = p;
        return out;
      }
      continue;
    }
    if (blocked.empty() && clip.drawsAt(p)) {
      blocked = hit.target ? "a tap at " + at(p) + " would land on " + pathOf(*hit.target)
                           : "nothing takes a tap at " + at(p) + " (input is switched off there)";
    }
  }
  if (viaPart) {
    out.ready = true;
    out.point = *viaPart;
    return out;
  }
  out.reason =
      blocked.empty() ? "no point of '" + path + "' is reached by a tap" : "'" + path + "' is covered: " + blocked;
  return out;
}

}  // namespace platform::replay
