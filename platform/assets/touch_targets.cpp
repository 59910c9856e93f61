/*
 * Measures how large the tappable children of the artwork come out on the stage and reports those
 * below a minimum size. A walk from the root symbol multiplies the placement matrices on the way
 * down, and at each tappable child a second recursion unites the bounds of the shapes inside it.
 * The smallest result for each placement line is kept and becomes one message. The same recursion
 * serves the public box queries, with or without invisible figures.
 */
#include "platform/assets/touch_targets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace platform {

namespace {

Matrix placed(const Item& it, int frame) {
  Transform t = it.transformAt(frame);
  return Matrix::fromParts(t.x, t.y, t.scaleX, t.scaleY, t.rotation);
}

// The first key decides; a child without keys counts as shown.
bool shownAtRest(const Item& it) { return it.keys.empty() || it.keys.front().t.visible; }

constexpr int kMaxDepth = 64;  // the loader refuses a symbol that contains itself; this is a backstop

bool opaque(const std::optional<Color>& c, const std::optional<Gradient>& g) {
  // A gradient takes precedence over the flat colour, and a single stop with some alpha is enough.
  if (g) return std::any_of(g->stops.begin(), g->stops.end(), [](const GradientStop& s) { return s.color.a > 0; });
  return c && c->a > 0;
}

// With `seenOnly`, the figures a player sees: fully transparent ones (hit shapes) and children
// placed at alpha 0 are left out.
Rect boxAt(const Library& lib, const Symbol& s, int frame, const Matrix& m, int depth, bool seenOnly) {
  Rect box;
  if (depth > kMaxDepth) return box;
  for (const Item& it : s.items) {
    // The frame selects items of this symbol only. Nested symbols are measured at their own frame
    // 1, and each child at the placement of its first frame, even if it has moved by the frame
    // asked for.
    if (frame < it.first || frame > it.last) continue;
    if (it.shape) {
      if (!seenOnly || shows(*it.shape)) box.unite(m.applyBounds(it.shape->bounds()));
    } else if (!it.textField && !it.isMask && shownAtRest(it) && (!seenOnly || it.transformAt(it.first).alpha > 0)) {
      if (const Symbol* child = lib.find(it.symbol))
        box.unite(boxAt(lib, *child, 1, m * placed(it, it.first), depth + 1, seenOnly));
    }
  }
  return box;
}

struct Small {
  std::string file, path;
  int line = 0;
  Rect box;
};

class Walker {
 public:
  Walker(const Library& lib, const TouchTargetRule& rule) : lib_(lib), rule_(rule) {}
  std::map<std::pair<std::string, int>, Small> small;

  void visit(const Symbol& s, const Matrix& m, const std::string& path, int depth) {
    if (depth > kMaxDepth) return;
    for (const Item& it : s.items) {
      // Unlike the box recursion, this tests neither frame nor visibility, so children that appear
      // later or start hidden are measured too.
      if (it.shape || it.textField || it.isMask) continue;
      const Symbol* child = lib_.find(it.symbol);
      if (!child) continue;
      Matrix cm = m * placed(it, it.first);
      // Unnamed children add nothing to the path: ok inside an unnamed child of menu is menu/ok.
      std::string at = it.name.empty() ? path : (path.empty() ? it.name : path + "/" + it.name);
      if (!it.name.empty() && rule_.tappable(it.name) && !(rule_.takesNoTaps && rule_.takesNoTaps(at))) {
        Rect box = boxAt(lib_, *child, 1, cm, depth + 1, false);
        // The slack absorbs rounding from the matrix products: 43.9999999 passes a minimum of 44.
        if (box.w + 1e-6 < rule_.minWidth || box.h + 1e-6 < rule_.minHeight) {
          auto key = std::make_pair(s.file, it.line);
          auto found = small.find(key);
          // A symbol placed several times leads to the same inner line repeatedly. The smallest
          // area wins, so 40 x 20 replaces 30 x 30, together with its path.
          if (found == small.end() || box.w * box.h < found->second.box.w * found->second.box.h)
            small[key] = Small{s.file, at, it.line, box};
        }
      }
      visit(*child, cm, at, depth + 1);
    }
  }

 private:
  const Library& lib_;
  const TouchTargetRule& rule_;
};

std::string px(double v) {
  char b[32];
  // Rounds to one decimal, and %g drops a trailing zero: 43.24 prints as 43.2 and 44.0 as 44.
  std::snprintf(b, sizeof b, "%g", std::floor(v * 10 + 0.5) / 10);
  return b;
}

}  // namespace

Rect hitBox(const Library& library, const Symbol& symbol, int frame, const Matrix& m) {
  return boxAt(library, symbol, frame, m, 0, false);
}

bool shows(const Shape& s) { return opaque(s.fill, s.fillGradient) || opaque(s.stroke, s.strokeGradient); }

Rect drawnBox(const Library& library, const Symbol& symbol, int frame, const Matrix& m) {
  return boxAt(library, symbol, frame, m, 0, true);
}

std::vector<std::string> checkTouchTargets(const Library& library, const TouchTargetRule& rule) {
  std::vector<std::string> out;
  const Symbol* root = library.find(library.root);
  // The walk calls tappable without testing it, so an unset one must end here.
  if (!root || !rule.tappable) return out;
  Walker w(library, rule);
  w.visit(*root, Matrix{}, "", 0);
  // The map is ordered by file, then line, and so are the messages.
  for (const auto& [key, s] : w.small)
    out.push_back(s.file + ":" + std::to_string(s.line) + ": touch target " + s.path + " is " + px(s.box.w) + " x " +
                  px(s.box.h) + " on the stage, smaller than " + px(rule.minWidth) + " x " + px(rule.minHeight) +
                  (rule.why.empty() ? "" : " (" + rule.why + ")") +
                  "; give it a larger hit shape (a rect with fill #00000000)");
  return out;
}

}  // namespace platform
