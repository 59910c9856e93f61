#pragma once
// Immutable artwork: what a symbol looks like on each of its frames. Live state lives in Clip.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/geometry.h"

namespace platform {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  static Color fromRgb(uint32_t rgb, uint8_t alpha = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), alpha};
  }
  bool operator==(const Color&) const = default;
};

// A fill or stroke that changes colour along a line (linear) or out from a centre (radial), in
// the figure's own coordinates; beyond the ends the end colours go on.
struct GradientStop {
  double offset = 0;  // 0 to 1, never decreasing along the stops
  Color color;
  bool operator==(const GradientStop&) const = default;
};
struct Gradient {
  bool radial = false;
  Point from, to;  // linear: the line from offset 0 to offset 1
  Point centre;    // radial: offset 0 at the centre, 1 at `radius` from it
  double radius = 1;
  std::vector<GradientStop> stops;  // two or more
  Color at(Point p) const;
  bool operator==(const Gradient& o) const {
    return radial == o.radial && from.x == o.from.x && from.y == o.from.y && to.x == o.to.x && to.y == o.to.y &&
           centre.x == o.centre.x && centre.y == o.centre.y && radius == o.radius && stops == o.stops;
  }
};

// The soft shadow a filled figure casts under itself. Offset and blur are in the figure's own
// units but keep their direction on screen whatever the turn, so all shadows fall one way.
struct Shadow {
  double dx = 0, dy = 0, blur = 0;
  Color color;
  bool operator==(const Shadow&) const = default;
};

enum class ShapeKind { Rect, RoundRect, Ellipse, Polygon, Line, Text };
enum class Align { Left, Centre, Right };

// One filled and/or stroked figure in a symbol's own coordinates.
struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  Rect box;                   // Rect, RoundRect, Ellipse, Text: the figure's box
  double radius = 0;          // RoundRect corner radius
  std::vector<Point> points;  // Polygon (closed) and Line (open polyline)
  std::optional<Color> fill;
  std::optional<Color> stroke;
  // With a gradient, `fill` / `stroke` still say that there is one (its least opaque stop).
  std::optional<Gradient> fillGradient, strokeGradient;
  std::optional<Shadow> shadow;
  double strokeWidth = 1;
  std::string text;  // Text
  double fontSize = 16;
  Align align = Align::Left;
  bool bold = false;

  Rect bounds() const;
  // Shape-exact containment in the shape's own coordinates (strokes count, half their width).
  bool contains(Point p) const;
};

// Where a placed child stands on one frame of its parent.
struct Transform {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  bool operator==(const Transform&) const = default;
};

struct Keyframe {
  int frame = 1;
  Transform t;
  bool tween = false;  // interpolate from this keyframe to the next one
};

// A dynamic text field placed as a named child (`TimeTxt`, `stxt`).
struct TextDef {
  std::string text;
  double width = 100, height = 20;
  double fontSize = 16;
  Color color;
  Align align = Align::Left;
  bool bold = false;
};

// One entry of a symbol's display list, bottom to top in declaration order. Each entry exists
// over a span of frames [first, last] of its symbol.
struct Item {
  int first = 1, last = 1;
  std::optional<Shape> shape;        // a drawn figure, or
  std::string symbol;                // a placed child clip of this symbol, or
  std::optional<TextDef> textField;  // a placed text field
  std::string name;                  // instance name of a placed child ("" = anonymous)
  std::vector<Keyframe> keys;        // transform over the span; empty = identity
  std::string mask;                  // instance name of a sibling whose shapes clip this child
  bool isMask = false;               // this child only clips others; it is never drawn
  int line = 0;                      // where its file declares it, for messages
  bool isChild() const { return !shape.has_value(); }
  // The transform at frame f (keyframes, held or tweened).
  Transform transformAt(int f) const;
};

struct Label {
  int frame;
  std::string name;
};

struct Symbol {
  std::string name;
  int frameCount = 1;
  std::vector<Label> labels;    // ascending by frame
  std::vector<int> stopFrames;  // frames on which the artwork's own timeline stops
  std::vector<Item> items;
  std::string file;  // where it was declared, for messages
  int line = 0;

  std::optional<int> frameOf(const std::string& label) const;
  // Label of frame f, or of the last labelled frame before it ("" when none).
  std::string labelAt(int f) const;
  bool stopsAt(int f) const;
};

// Sounds are described, not recorded: a sequence of tones rendered to samples when loaded.
struct Tone {
  double freq = 440;  // Hz; 0 = silence
  double ms = 100;
  double volume = 0.5;
  std::string wave = "sine";  // sine, triangle, square, noise
};
struct SoundDef {
  std::string name;
  std::vector<Tone> tones;
};

// Every symbol and sound of the loaded artwork. Immutable once loaded.
class Library {
 public:
  const Symbol* find(const std::string& name) const;
  const SoundDef* findSound(const std::string& name) const;
  void add(Symbol s);
  void addSound(SoundDef s);
  const std::map<std::string, Symbol>& symbols() const { return symbols_; }
  const std::map<std::string, SoundDef>& sounds() const { return sounds_; }
  int width = 800, height = 480;
  double frameRate = 30;
  std::string root;  // the symbol of the main clip, when the artwork names one

 private:
  std::map<std::string, Symbol> symbols_;
  std::map<std::string, SoundDef> sounds_;
};

}  // namespace platform
