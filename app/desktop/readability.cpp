#include "app/desktop/readability.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "app/desktop/contrast.h"
#include "app/desktop/view_walk.h"
#include "platform/render/outline.h"

namespace app::desktop {

using platform::Color;
using platform::Matrix;
using platform::Point;
using platform::Rect;
using platform::Shape;
using platform::render::ClipRegion;
using platform::render::TextRun;

namespace {

constexpr double kMinHeight = 14;
constexpr double kMinContrast = 4.5;

double contrast(Color a, Color b) { return contrastRatio(a, b); }

Color over(Color top, double alpha, Color below) {
  double a = top.a / 255.0 * alpha;
  auto mix = [a](uint8_t t, uint8_t b) { return uint8_t(std::lround(t * a + b * (1 - a))); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 255};
}

bool insideRegion(const ClipRegion& r, Point p) {
  if (r.unlimited) return true;
  for (auto& piece : r.pieces) {
    bool in = true;
    double sign = 0;
    for (size_t i = 0, j = piece.size() - 1; i < piece.size() && in; j = i++) {
      double c = (piece[i].x - piece[j].x) * (p.y - piece[j].y) - (piece[i].y - piece[j].y) * (p.x - piece[j].x);
      if (std::fabs(c) < 1e-9) continue;
      if (sign == 0) sign = c;
      in = (c > 0) == (sign > 0);
    }
    if (in) return true;
  }
  return false;
}

std::string fileOf(const std::string& path) {
  size_t at = path.rfind("assets/");
  return at == std::string::npos ? path : path.substr(at + 7);
}

std::string placeOf(const TextRun& t) {
  const platform::Clip* owner = t.owner;
  const platform::Clip* parent = owner ? owner->parent() : nullptr;
  if (parent && parent->symbol() && owner->itemIndex() >= 0 &&
      size_t(owner->itemIndex()) < parent->symbol()->items.size())
    return fileOf(parent->symbol()->file) + ":" +
           std::to_string(parent->symbol()->items[size_t(owner->itemIndex())].line);
  return owner ? "code:" + owner->name() : "code";
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// Every figure and text in drawing order, as the painter draws them.
struct Recorder : platform::render::DrawObserver {
  struct Figure {
    const Shape* shape;
    Matrix m;
    double alpha;
    size_t order;
  };
  struct Text {
    TextRun run;
    std::string words;
    Matrix m;
    double alpha;
    Rect block;  // on the stage
    Rect box;    // on the stage
    bool fits = true;
    bool masked = false;
    ClipRegion mask;
    size_t order;
  };
  std::vector<Figure> figures;
  std::vector<Text> texts;
  size_t order = 0;
  bool on = true;

  void shapeDrawn(const Shape& s, const Matrix& m, double alpha) override {
    if (!on) return;
    bool paints = (s.fill && s.fill->a > 0) || (s.stroke && s.stroke->a > 0);
    if (paints && alpha > 0) figures.push_back({&s, m, alpha, order});
    ++order;
  }
  void textDrawn(const TextRun& t, const Matrix& m, double alpha, const Rect& block, const ClipRegion* mask) override {
    if (!on) return;
    Text x{t, *t.text, m, alpha, m.applyBounds(block), m.applyBounds(t.box)};
    x.run.text = nullptr;  // the words are kept in `words`
    // The painter lays the lines out in the box, wrapped to its width less a gutter of 2 on
    // each side; lines that need more room than that stand out of it.
    // A line's height is a little more than its letters: three pixels more than the box is
    // still whole letters.
    x.fits = block.w <= t.box.w + 0.5 && block.h <= t.box.h + 3;
    if (mask) {
      x.masked = true;
      x.mask = *mask;
    }
    x.order = order++;
    texts.push_back(std::move(x));
  }
};

// How many of the sample points of `r` (every two pixels) the figure covers.
int covered(const Recorder::Figure& f, const Rect& r, int& samples) {
  Matrix back = f.m.inverse();
  int n = 0;
  samples = 0;
  for (double y = r.y + 1; y < r.bottom(); y += 2)
    for (double x = r.x + 1; x < r.right(); x += 2) {
      ++samples;
      if (f.shape->contains(back.apply({x, y}))) ++n;
    }
  return n;
}

}  // namespace

std::string TextProblem::message() const { return place + ": " + kind + ": '" + text + "' in " + view + ": " + detail; }

std::string TextProblem::key() const {
  std::string words;
  for (char c : text) words += c == '\n' ? std::string("\\n") : std::string(1, c);
  return place.substr(0, place.rfind(':')) + " | " + words + " | " + kind;
}

void checkViewTexts(platform::Stage& stage, platform::render::SoftwareCanvas& canvas, const std::string& view,
                    ReadabilityReport& report, std::vector<std::string>& seen) {
  // Drawn three times: with the letters black, with them white (where the two differ are the
  // letters, whatever lies under them) and without the texts (what lies under them).
  Recorder rec;
  platform::render::SdlPainter& painter = canvas.painter();
  painter.setObserver(&rec);
  painter.setTextColour(Color{0, 0, 0, 255});
  canvas.draw(stage);
  platform::render::Picture black = canvas.picture();
  rec.on = false;
  painter.setTextColour(Color{255, 255, 255, 255});
  canvas.draw(stage);
  platform::render::Picture white = canvas.picture();
  painter.setTextColour(std::nullopt);
  painter.setTextsDrawn(false);
  canvas.draw(stage);
  platform::render::Picture without = canvas.picture();
  painter.setTextsDrawn(true);
  painter.setObserver(nullptr);
  const platform::render::Picture& with = black;

  const Rect stageRect{0, 0, double(with.width), double(with.height)};
  std::set<std::string> known;
  for (auto& p : report.problems) known.insert(p.key());
  auto problem = [&](const Recorder::Text& t, const std::string& place, const std::string& kind,
                     const std::string& detail) {
    TextProblem p{place, t.words, kind, detail, view};
    if (known.insert(p.key()).second) report.problems.push_back(p);
  };

  std::vector<const Recorder::Text*> shown;
  for (const Recorder::Text& t : rec.texts) {
    if (t.words.empty() || t.alpha <= 0 || t.run.color.a == 0) continue;
    Rect r = t.block;
    Rect onStage = r.intersection(stageRect);
    if (onStage.empty()) continue;
    // Hidden below a later figure that covers all of it at least half opaque: not seen.
    bool hidden = false;
    for (auto& f : rec.figures) {
      if (f.order < t.order || f.alpha * (f.shape->fill ? f.shape->fill->a : 0) < 128) continue;
      int samples = 0;
      if (f.m.applyBounds(f.shape->bounds()).intersects(r) && covered(f, r, samples) == samples && samples > 0) {
        hidden = true;
        break;
      }
    }
    Point corners[4] = {
        {r.x + 1, r.y + 1}, {r.right() - 1, r.y + 1}, {r.right() - 1, r.bottom() - 1}, {r.x + 1, r.bottom() - 1}};
    int inMask = 0;
    if (t.masked)
      for (auto& c : corners) inMask += insideRegion(t.mask, c) ? 1 : 0;
    if (t.masked && inMask == 0 && !insideRegion(t.mask, r.centre())) hidden = true;
    if (hidden) continue;

    std::string place = placeOf(t.run);
    std::string id = place + " " + t.words;
    if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
      seen.push_back(id);
      ++report.textsChecked;
    }
    shown.push_back(&t);

    double height = t.run.fontSize * platform::render::scaleOf(t.m);
    if (height < kMinHeight - 1e-6) problem(t, place, "size", number(height) + " px high, needs " + number(kMinHeight));

    if (!t.fits)
      problem(t, place, "cut",
              "its lines need " + number(r.w) + " x " + number(r.h) + " px, its box is " + number(t.box.w) + " x " +
                  number(t.box.h));
    else if (t.masked && inMask < 4)
      problem(t, place, "cut", "a mask cuts it");
    else if (onStage.w < r.w - 1 || onStage.h < r.h - 1)
      problem(t, place, "cut", "the stage's edge cuts it");

    // The letters are where the pictures with and without the texts differ; what lies under
    // them is the picture without.
    std::vector<double> ratios;
    for (int y = int(onStage.y); y < int(std::ceil(onStage.bottom())); ++y)
      for (int x = int(onStage.x); x < int(std::ceil(onStage.right())); ++x) {
        // A letter's core: black and white differ by more than half (its soft edge by less).
        if (white.at(x, y).g - black.at(x, y).g < 128) continue;
        Color b = without.at(x, y);
        ratios.push_back(contrast(over(t.run.color, t.alpha, b), b));
      }
    if (ratios.empty()) {
      problem(t, place, "contrast", "no letter shows against what is under it");
    } else {
      std::sort(ratios.begin(), ratios.end());
      // A few letters' edges may touch a darker line; one in twenty below the limit fails.
      double low = ratios[ratios.size() / 20];
      if (low < kMinContrast)
        problem(t, place, "contrast",
                number(low) + ":1 against what is under it, needs " + number(kMinContrast) + ":1");
    }

    for (auto& f : rec.figures) {
      if (f.order < t.order) continue;
      Rect fb = f.m.applyBounds(f.shape->bounds());
      Rect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
      if (!fb.intersects(inner)) continue;
      int samples = 0;
      if (covered(f, inner, samples) > 0) {
        problem(t, place, "overlap", "a figure drawn over it");
        break;
      }
    }
  }
  // Two texts whose lines meet.
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      Rect a = shown[i]->block, b = shown[j]->block;
      Rect ai{a.x + 1, a.y + 1, a.w - 2, a.h - 2}, bi{b.x + 1, b.y + 1, b.w - 2, b.h - 2};
      if (!ai.intersects(bi)) continue;
      problem(*shown[i], placeOf(shown[i]->run), "overlap",
              "meets '" + shown[j]->words + "' (" + placeOf(shown[j]->run) + ")");
      problem(*shown[j], placeOf(shown[j]->run), "overlap",
              "meets '" + shown[i]->words + "' (" + placeOf(shown[i]->run) + ")");
    }
}

std::string unusable(const platform::render::SoftwareCanvas& canvas) {
  return !canvas.ok() ? canvas.error() : canvas.warning();
}

ReadabilityReport checkReadability(const platform::Library& library, const std::string& routesFolder) {
  ReadabilityReport report;
  platform::render::SoftwareCanvas canvas(library.width, library.height);
  if (report.error = unusable(canvas); !report.error.empty()) return report;
  std::vector<std::string> seen;
  report.error = walkViews(library, routesFolder, [&](platform::Stage& stage, const std::string& name) {
    checkViewTexts(stage, canvas, name, report, seen);
  });
  return report;
}

}  // namespace app::desktop
