#include "app/desktop/colour_alone.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "app/desktop/contrast.h"
#include "app/desktop/readability.h"
#include "platform/display/stage.h"

namespace app::desktop {

using platform::Color;
using platform::Rect;
using platform::render::Picture;

namespace {

// A pixel tells the two apart in colour when a channel differs by this much...
constexpr int kColourStep = 40;
// ...and in lightness when the two are this far apart (WCAG contrast): red and green of the
// ball catcher's first balls were 1.6:1, which a player without red-green sight cannot rely on.
constexpr double kLightRatio = 2.0;
// Fewer pixels than this differing at all is no visible difference; a pair needs at least this
// many differing in lightness too (a letter, a ring, a darker part).
constexpr int kMinPixels = 20;
// A clip that covers more than this share of the stage is a scene or a page, whose frames are
// places rather than states of one thing.
constexpr double kSceneShare = 0.6;

struct Look {
  std::string symbol;
  int frame = 1;
};

std::string frameName(const platform::Symbol& s, int f) {
  std::string label;
  for (auto& l : s.labels)
    if (l.frame == f) label = l.name;
  return label.empty() ? std::to_string(f) : label;
}

class Probe {
 public:
  Probe(const platform::Library& library, platform::render::SoftwareCanvas& canvas)
      : stage_(library), canvas_(canvas) {}

  // Each look drawn alone at one common offset (so that what stays is where it was), on white
  // or on black; the box that holds all of them, on the canvas.
  std::vector<Picture> draw(const std::vector<Look>& looks, Rect& box, bool dark = false) {
    std::vector<platform::ClipPtr> clips;
    Rect all;
    for (const Look& l : looks) {
      platform::ClipPtr c = stage_.create(l.symbol);
      stage_.root().addChild(c);
      c->gotoAndStop(l.frame);
      Rect b = c->worldBounds();
      stage_.root().removeChild(c.get());
      all.unite(b);
      clips.push_back(c);
    }
    double w = canvas_.width(), h = canvas_.height();
    double dx = all.x < 0 || all.right() > w ? 8 - all.x : 0;
    double dy = all.y < 0 || all.bottom() > h ? 8 - all.y : 0;
    std::vector<Picture> out;
    if (all.empty() || all.w * all.h > kSceneShare * canvas_.width() * canvas_.height()) return out;
    for (auto& c : clips) {
      c->setPosition(dx, dy);
      stage_.root().addChild(c);
      if (dark) {
        SDL_Surface* surface = canvas_.surface();
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
      }
      canvas_.draw(stage_, !dark);
      out.push_back(canvas_.picture());
      stage_.root().removeChild(c.get());
    }
    double x0 = std::max(0.0, std::floor(all.x + dx)), y0 = std::max(0.0, std::floor(all.y + dy));
    box = Rect{x0, y0, std::min(w, std::ceil(all.right() + dx)) - x0, std::min(h, std::ceil(all.bottom() + dy)) - y0};
    return out;
  }

 private:
  platform::Stage stage_;
  platform::render::SoftwareCanvas& canvas_;
};

// Pixels that differ in colour, and how many of those differ in lightness.
struct Difference {
  int colour = 0, light = 0;
};

Difference compare(const Picture& a, const Picture& b, const Rect& box) {
  Difference d;
  for (int y = int(box.y); y < int(box.bottom()); ++y)
    for (int x = int(box.x); x < int(box.right()); ++x) {
      Color p = a.at(x, y), q = b.at(x, y);
      int step = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (step < kColourStep) continue;
      ++d.colour;
      if (contrastRatio(p, q) >= kLightRatio) ++d.light;
    }
  return d;
}

bool colourAlone(const Difference& d) { return d.light < kMinPixels; }

std::string number(double v) {
  char s[32];
  std::snprintf(s, sizeof s, "%.0f", v);
  return s;
}

}  // namespace

std::string ColourProblem::key() const {
  std::string file = place.substr(0, place.rfind(':'));
  return file + " | " + what;
}

ColourReport checkColourAlone(const platform::Library& library,
                              const std::vector<std::pair<std::string, std::string>>& named, const std::string& shots) {
  ColourReport report;
  platform::render::SoftwareCanvas canvas(library.width, library.height);
  if (report.error = unusable(canvas); !report.error.empty()) return report;
  Probe probe(library, canvas);
  auto check = [&](const std::vector<Look>& looks, const std::string& place, auto&& nameOf) {
    Rect box;
    std::vector<Picture> pictures = probe.draw(looks, box), dark;
    for (size_t i = 0; i < pictures.size(); ++i)
      for (size_t j = i + 1; j < pictures.size(); ++j) {
        Difference d = compare(pictures[i], pictures[j], box);
        if (d.colour < kMinPixels) continue;  // they look the same
        ++report.pairsChecked;
        if (!colourAlone(d)) continue;
        // A pale part (smoke, a white mark) hides on white: it must hide on black as well.
        if (dark.empty()) dark = probe.draw(looks, box, true);
        if (!colourAlone(compare(dark[i], dark[j], box))) continue;
        report.problems.push_back({place, nameOf(i, j),
                                   number(d.colour) + " pixels differ in colour, " + number(d.light) +
                                       " of them in lightness (" + number(kLightRatio) + ":1)"});
        if (shots.empty()) continue;
        std::string stem = shots + "/" + std::to_string(report.problems.size());
        platform::render::writePng(pictures[i], stem + "-a.png", nullptr);
        platform::render::writePng(pictures[j], stem + "-b.png", nullptr);
      }
  };
  auto placeOf = [](const platform::Symbol& s, int line) {
    std::string file = s.file;
    if (size_t at = file.find("assets/"); at != std::string::npos) file = file.substr(at + 7);
    return file + ":" + std::to_string(line);
  };

  for (auto& [name, s] : library.symbols()) {
    // The states of one clip: the frames its timeline rests on (a labelled frame that starts a
    // move is none), or its labelled frames when it never stops by itself (code stops it there).
    std::set<int> states(s.stopFrames.begin(), s.stopFrames.end());
    if (states.empty())
      for (auto& l : s.labels) states.insert(l.frame);
    if (s.frameCount >= 2 && states.size() >= 2) {
      std::vector<Look> looks;
      for (int f : states)
        if (f >= 1 && f <= s.frameCount) looks.push_back({name, f});
      check(looks, placeOf(s, s.line), [&](size_t i, size_t j) {
        return name + " frames " + frameName(s, looks[i].frame) + " and " + frameName(s, looks[j].frame);
      });
    }
    // Alternatives: clips of two symbols placed at one spot, one of them hidden to begin with.
    std::map<std::pair<long, long>, std::vector<const platform::Item*>> spots;
    for (auto& item : s.items) {
      if (!item.isChild() || item.symbol.empty()) continue;
      platform::Transform t = item.keys.empty() ? platform::Transform{} : item.keys.front().t;
      spots[{std::lround(t.x), std::lround(t.y)}].push_back(&item);
    }
    for (auto& [spot, items] : spots)
      for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j) {
          const platform::Item &a = *items[i], &b = *items[j];
          bool hidden =
              (!a.keys.empty() && !a.keys.front().t.visible) || (!b.keys.empty() && !b.keys.front().t.visible);
          if (!hidden || a.symbol == b.symbol || a.last < b.first || b.last < a.first) continue;
          check({{a.symbol, 1}, {b.symbol, 1}}, placeOf(s, b.line),
                [&](size_t, size_t) { return a.symbol + " and " + b.symbol + " placed at one spot in " + name; });
        }
  }
  for (auto& [a, b] : named) {
    const platform::Symbol* sa = library.find(a);
    const platform::Symbol* sb = library.find(b);
    if (!sa || !sb) {
      report.error = "no symbol " + (sa ? b : a) + " to compare";
      return report;
    }
    check({{a, 1}, {b, 1}}, placeOf(*sb, sb->line), [&](size_t, size_t) { return a + " and " + b; });
  }
  return report;
}

}  // namespace app::desktop
