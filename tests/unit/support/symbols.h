/*
 * Makes a symbol and fills it step by step: symbol() starts one with its name, frames and labels,
 * then place() and rect() each append an item to it. Both return the symbol they were given, so
 * calls can be chained.
 */
#pragma once
// Builds small artwork libraries in code, for runtime tests that need no artwork files.
#include <initializer_list>
#include <string>

#include "platform/display/symbol.h"

namespace testing_support {

inline platform::Symbol symbol(const std::string& name, int frames,
                               std::initializer_list<std::pair<int, const char*>> labels = {}) {
  platform::Symbol s;
  s.name = name;
  s.frameCount = frames;
  for (auto& [f, l] : labels) s.labels.push_back({f, l});
  return s;
}

// The item gets a single keyframe, on its first frame, which carries the position.
inline platform::Symbol& place(platform::Symbol& s, const std::string& child, const std::string& as, int first,
                               int last, double x = 0, double y = 0) {
  platform::Item it;
  it.symbol = child;
  it.name = as;
  it.first = first;
  it.last = last;
  platform::Keyframe k;
  k.frame = first;
  k.t.x = x;
  k.t.y = y;
  it.keys.push_back(k);
  s.items.push_back(it);
  return s;
}

inline platform::Symbol& rect(platform::Symbol& s, double x, double y, double w, double h, int first = 1,
                              int last = -1) {
  platform::Item it;
  platform::Shape sh;
  sh.kind = platform::ShapeKind::Rect;
  sh.box = {x, y, w, h};
  sh.fill = platform::Color{200, 200, 200, 255};
  it.shape = sh;
  it.first = first;
  // A negative last means the symbol's final frame as frameCount stands now: with 10 frames, -1
  // becomes 10.
  it.last = last < 0 ? s.frameCount : last;
  s.items.push_back(it);
  return s;
}

}  // namespace testing_support
