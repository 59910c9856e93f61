#pragma once
// The WCAG contrast of two colours: (lighter + 0.05) / (darker + 0.05) of their relative
// luminance, from 1 (the same lightness) to 21 (black on white).
#include <algorithm>
#include <cmath>

#include "platform/display/symbol.h"

namespace app::desktop {

inline double relativeLuminance(platform::Color c) {
  auto lin = [](uint8_t v) {
    double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

inline double contrastRatio(platform::Color a, platform::Color b) {
  double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace app::desktop
