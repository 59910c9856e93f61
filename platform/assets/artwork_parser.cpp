/*
 * Turns artwork text into drafts, line by line. The text is split and tokenized, and the first
 * word together with the open block decides which handler gets the line. Handlers read their words
 * through a Cursor, look at its failure state, and then add to the symbol or sound being built,
 * which moves into the shared drafts when its block closes. An error is recorded and reading goes
 * on, so much of the state here exists to keep one mistake from causing a string of follow-up
 * messages. Key lines depend on the line before them: an index remembers the placement or field
 * they extend.
 */
#include "platform/assets/artwork_parser.h"

#include "platform/assets/artwork_symbol_checks.h"

namespace platform::artwork {

namespace {
// Bounds for the numbers in a statement. kMaxCoord, kMaxScale and kMaxRotation hold for both
// signs, so a coordinate may run from -100000 to 100000. kMaxFrames also stands in as the frame
// count of a symbol whose header could not be read.
constexpr int kMaxFrames = 100000;
constexpr double kMaxCoord = 100000;
constexpr double kMaxSize = 100000;
constexpr double kMaxScale = 1000;
constexpr double kMaxRotation = 36000;
constexpr double kMaxStrokeWidth = 1000;
constexpr double kMaxFontSize = 1000;
constexpr size_t kMaxPoints = 10000;

std::string spanText(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

void unknownOption(Cursor& c, const std::string& word, const char* statement, const char* expected) {
  c.fail("unknown word " + quote(word) + " in " + statement + " (expected " + expected + ")");
}

// Looks at the first character alone, so a malformed colour is still taken as one and c.color()
// reports it, instead of the list of stops ending early.
bool nextIsColour(const Cursor& c) {
  const Token* t = c.peek();
  return t && !t->quoted && !t->text.empty() && t->text[0] == '#';
}

// `linear X1 Y1 X2 Y2 STOPS` or `radial CX CY R STOPS`, STOPS being two or more colours, each
// with its place from 0 to 1 after it or spread evenly between the places given around it.
Gradient readGradient(Cursor& c, const std::string& kind, const std::string& what) {
  Gradient g;
  g.radial = kind == "radial";
  if (g.radial) {
    g.centre.x = c.number(what + " centre x", -kMaxCoord, kMaxCoord);
    g.centre.y = c.number(what + " centre y", -kMaxCoord, kMaxCoord);
    g.radius = c.positive(what + " radius", kMaxSize);
  } else {
    g.from.x = c.number(what + " x1", -kMaxCoord, kMaxCoord);
    g.from.y = c.number(what + " y1", -kMaxCoord, kMaxCoord);
    g.to.x = c.number(what + " x2", -kMaxCoord, kMaxCoord);
    g.to.y = c.number(what + " y2", -kMaxCoord, kMaxCoord);
    if (!c.failed() && g.from.x == g.to.x && g.from.y == g.to.y) c.fail(what + " gradient needs two different points");
  }
  // Runs parallel to g.stops; an empty entry is a colour written without a place, to be filled in
  // below.
  std::vector<std::optional<double>> places;
  while (!c.failed() && nextIsColour(c)) {
    GradientStop stop;
    stop.color = c.color(what + " gradient colour");
    g.stops.push_back(stop);
    places.push_back(c.nextIsNumber() ? std::optional<double>(c.number(what + " gradient stop", 0, 1)) : std::nullopt);
  }
  if (c.failed()) return g;
  if (g.stops.size() < 2) {
    c.fail(what + " gradient needs at least two colours (#RRGGBB [PLACE] ...)");
    return g;
  }
  // With both ends settled, the loop below can rely on a known place before and after each gap:
  // places[i - 1] exists and the search for j ends.
  if (!places.front()) places.front() = 0.0;
  if (!places.back()) places.back() = 1.0;
  for (size_t i = 0; i < places.size(); ++i) {
    if (places[i]) continue;
    size_t j = i;
    while (!places[j]) ++j;
    double a = *places[i - 1], b = *places[j];
    // Spreads the gap evenly. For the places 0, none, none, 0.9 we have i = 1 and j = 3, giving 0
    // + 0.9 * 1 / 3 = 0.3 and 0 + 0.9 * 2 / 3 = 0.6.
    for (size_t k = i; k < j; ++k) places[k] = a + (b - a) * double(k - i + 1) / double(j - i + 1);
  }
  for (size_t i = 0; i < places.size(); ++i) {
    // Equal places are accepted, so two colours may meet in a hard edge; only a step backwards
    // fails.
    if (i > 0 && *places[i] < *places[i - 1]) {
      c.fail(what + " gradient stops go back: " + showNumber(*places[i]) + " after " + showNumber(*places[i - 1]));
      return g;
    }
    g.stops[i].offset = *places[i];
  }
  return g;
}

// A colour or a gradient; with a gradient, `colour` becomes its least opaque stop, so that what
// asks whether a figure is filled (or opaque) still has its answer.
void readPaint(Cursor& c, const std::string& what, std::optional<Color>& colour, std::optional<Gradient>& gradient) {
  const Token* t = c.peek();
  if (t && !t->quoted && (t->text == "linear" || t->text == "radial")) {
    std::string kind = c.word(what);
    Gradient g = readGradient(c, kind, what);
    // Leaves the caller's colour and gradient untouched on failure; g may hold no stops at all
    // then, and front() below needs one.
    if (c.failed()) return;
    Color least = g.stops.front().color;
    for (auto& st : g.stops)
      if (st.color.a < least.a) least = st.color;
    colour = least;
    gradient = std::move(g);
    return;
  }
  colour = c.color(what);
  gradient.reset();
}

// fill, stroke and width, shared by the figures.
bool paintOption(Cursor& c, const std::string& k, Shape& s, bool allowFill) {
  // Returns whether the word was recognised, not whether its value was good: a bad value leaves
  // its error in the cursor. Where allowFill is false, `fill` drops through to false and the
  // caller reports it as an unknown word.
  if (k == "fill" && allowFill)
    readPaint(c, "fill", s.fill, s.fillGradient);
  else if (k == "stroke")
    readPaint(c, "stroke", s.stroke, s.strokeGradient);
  else if (k == "width")
    s.strokeWidth = c.positive("stroke width", kMaxStrokeWidth);
  else
    return false;
  return true;
}

// `shadow DX DY BLUR COLOUR`, on the figures that have an inside.
bool shadowOption(Cursor& c, const std::string& k, Shape& s) {
  if (k != "shadow") return false;
  Shadow sh;
  sh.dx = c.number("shadow x offset", -kMaxSize, kMaxSize);
  sh.dy = c.number("shadow y offset", -kMaxSize, kMaxSize);
  sh.blur = c.number("shadow blur", 0, kMaxSize);
  sh.color = c.color("shadow colour");
  s.shadow = sh;
  return true;
}

// Cuts a curve into straight pieces fine enough that they stay within a twentieth of a unit of
// it (a close-up's threefold scale still shows no corner); control points in `ctrl`, the end last.
void flattenCurve(std::vector<Point>& out, Point from, const std::vector<Point>& ctrl) {
  const double tolerance = 0.05;
  double dd = 0;  // the largest second difference of the control polygon
  std::vector<Point> cp{from};
  cp.insert(cp.end(), ctrl.begin(), ctrl.end());
  for (size_t i = 0; i + 2 < cp.size(); ++i)
    dd = std::max(dd, std::hypot(cp[i].x - 2 * cp[i + 1].x + cp[i + 2].x, cp[i].y - 2 * cp[i + 1].y + cp[i + 2].y));
  double degree = double(cp.size() - 1);
  // The piece count grows with the square root of the bend. For (0,0), (50,100), (100,0) the
  // second difference is 200 and the degree 2, so sqrt(2 * 1 / 8 * 200 / 0.05) = sqrt(1000), about
  // 31.6, gives 32 pieces. Control points evenly spaced on a straight line have no bend and give
  // one piece; 256 is the cap.
  int n = std::clamp(int(std::ceil(std::sqrt(degree * (degree - 1) / 8 * dd / tolerance))), 1, 256);
  // Starts at 1 because the caller's list already ends with `from`; the last step has t = 1 and
  // lands on the end point itself. `ctrl` must hold two points (quadratic) or three (cubic).
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    Point p;
    if (cp.size() == 3) {
      p = {u * u * cp[0].x + 2 * u * t * cp[1].x + t * t * cp[2].x,
           u * u * cp[0].y + 2 * u * t * cp[1].y + t * t * cp[2].y};
    } else {
      p = {u * u * u * cp[0].x + 3 * u * u * t * cp[1].x + 3 * u * t * t * cp[2].x + t * t * t * cp[3].x,
           u * u * u * cp[0].y + 3 * u * u * t * cp[1].y + 3 * u * t * t * cp[2].y + t * t * t * cp[3].y};
    }
    out.push_back(p);
  }
}

// The look of a text: size, color, align and bold.
bool textOption(Cursor& c, const std::string& k, double& size, Color& color, Align& align, bool& bold) {
  // Writes straight into the caller's variables and returns true for a known word even when its
  // value is bad, so callers must check the cursor before using them.
  if (k == "size") {
    size = c.positive("text size", kMaxFontSize);
  } else if (k == "color" || k == "colour") {
    color = c.color("text colour");
  } else if (k == "align") {
    std::string a = c.word("alignment");
    if (a == "left")
      align = Align::Left;
    else if (a == "centre" || a == "center")
      align = Align::Centre;
    else if (a == "right")
      align = Align::Right;
    else if (!c.failed())
      c.fail("bad alignment " + quote(a) + " (use left, centre or right)");
  } else if (k == "bold") {
    bold = true;
  } else {
    return false;
  }
  return true;
}

// scale, rot, alpha, hidden and tween, shared by placements and their keys.
bool transformOption(Cursor& c, const std::string& k, Keyframe& key) {
  if (k == "scale") {
    key.t.scaleX = c.number("scale", -kMaxScale, kMaxScale);
    // One number scales both directions: `scale 2` gives 2 and 2, `scale 2 3` gives 2 and 3.
    key.t.scaleY = c.nextIsNumber() ? c.number("vertical scale", -kMaxScale, kMaxScale) : key.t.scaleX;
  } else if (k == "rot") {
    key.t.rotation = c.number("rotation", -kMaxRotation, kMaxRotation);
  } else if (k == "alpha") {
    key.t.alpha = c.number("alpha", 0, 1);
  } else if (k == "hidden") {
    key.t.visible = false;
  } else if (k == "tween") {
    key.tween = true;
  } else {
    return false;
  }
  return true;
}

// A figure or placement over the frames its line starts with.
Item spanned(Cursor& c, int frameCount) {
  Item item;
  Span span = c.span(frameCount);
  item.first = span.first;
  item.last = span.last;
  return item;
}

// The one quoted text of a text or field line; false when the next word is not in quotes.
bool quotedText(Cursor& c, const char* statement, const char* what, std::string& text, bool& given) {
  // Callers try this before c.option(), so the quoted words may stand anywhere among the options.
  // A second text makes the cursor fail, which also ends the caller's loop.
  if (!c.nextIsText()) return false;
  if (given) c.fail(std::string(statement) + " has more than one quoted text");
  text = c.text(what);
  given = true;
  return true;
}

Rect readBox(Cursor& c) {
  Rect r;
  r.x = c.number("x", -kMaxCoord, kMaxCoord);
  r.y = c.number("y", -kMaxCoord, kMaxCoord);
  r.w = c.positive("width", kMaxSize);
  r.h = c.positive("height", kMaxSize);
  return r;
}

const char* shapeWord(ShapeKind k) {
  switch (k) {
    case ShapeKind::Rect:
      return "rect";
    case ShapeKind::RoundRect:
      return "round";
    case ShapeKind::Ellipse:
      return "ellipse";
    case ShapeKind::Polygon:
      return "poly";
    case ShapeKind::Line:
      return "line";
    case ShapeKind::Text:
      return "text";
  }
  return "shape";
}

// A path is stored as a polygon and a curve as a line, so shapeWord() would name the wrong
// statement in messages about them.
const char* pathWord(ShapeKind k) { return k == ShapeKind::Polygon ? "path" : "curve"; }
}  // namespace

// Feeds each line to statement() and counts lines from 1 for the messages. A last line without a
// newline is read too, and an empty text counts as one empty line.
void FileParser::parse(std::string_view text) {
  size_t pos = 0;
  line_ = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    ++line_;
    TokenizedLine tl = tokenizeLine(line);
    if (!tl.error.empty()) {
      error(tl.error);
      // A broken line between a placement and its keys would orphan the keys.
      if (keyTarget_ >= 0) keyTarget_ = kBrokenKeyTarget;
    } else if (!tl.tokens.empty()) {
      statement(tl.tokens);
    }
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  // A block still open at the end of the text is reported at its opening line and closed all the
  // same, so that its symbol stays known to those that place it. Reporting first also makes
  // closeBlock() skip checkSymbol() for it.
  if (block_ != Block::None) {
    const char* kind = block_ == Block::Symbol ? "symbol" : "sound";
    const std::string& name = block_ == Block::Symbol ? symbol_.symbol.name : sound_.sound.name;
    errorAt(blockLine_, std::string(kind) + " " + quote(name) + " has no end");
    closeBlock();
  }
}

void FileParser::statement(const std::vector<Token>& tokens) {
  const Token& head = tokens.front();
  if (head.quoted) {
    error("a line must start with a statement word, not a quoted text");
    return;
  }
  const std::string& w = head.text;
  Cursor c(tokens);
  // Holds the labels read so far, so a label can be used as a frame from the line after its own. A
  // label line itself gets none and must give its frame as a number.
  if (block_ == Block::Symbol && w != "label") c.useLabels(symbol_.symbol.labels);
  bool isKey = w == "key";

  if (w == "symbol" || w == "sound" || w == "stage") {
    // A new header inside an open block means that an `end` is missing. The old block is closed
    // first, so that the new header is read normally and its own lines do not land in the old one.
    if (block_ != Block::None) {
      abandonOpenBlock("before this " + w);
    }
    if (w == "symbol")
      openSymbol(c);
    else if (w == "sound")
      openSound(c);
    else
      stage(c);
  } else if (w == "end") {
    // Extra words after `end` are reported, but the block still closes; leaving it open would turn
    // the following headers into errors as well.
    c.expectEnd("end");
    if (c.failed()) error(c.error());
    if (block_ == Block::None)
      error("'end' without an open symbol or sound");
    else
      closeBlock();
    return;
  } else if (block_ == Block::Sound) {
    if (w == "tone")
      tone(c);
    else
      error("unknown statement " + quote(w) + " in a sound (expected tone or end)");
  } else if (block_ == Block::Symbol) {
    if (w == "label")
      label(c);
    else if (w == "stop")
      stop(c);
    else if (w == "rect")
      box(c, ShapeKind::Rect);
    else if (w == "round")
      box(c, ShapeKind::RoundRect);
    else if (w == "ellipse")
      box(c, ShapeKind::Ellipse);
    else if (w == "poly")
      path(c, ShapeKind::Polygon);
    else if (w == "line")
      path(c, ShapeKind::Line);
    else if (w == "path")
      curvedPath(c, ShapeKind::Polygon);
    else if (w == "curve")
      curvedPath(c, ShapeKind::Line);
    else if (w == "text")
      text(c);
    else if (w == "place")
      place(c);
    else if (w == "field")
      field(c);
    else if (isKey)
      key(c);
    else if (w == "tone")
      error("'tone' belongs in a sound block");
    else
      error("unknown statement " + quote(w));
  } else {
    // Mirrors the words handled in the symbol branch above. A new statement there belongs here
    // too, or it would be called unknown when written outside a block.
    static const char* inSymbol[] = {"label", "stop",  "rect", "round", "ellipse", "poly", "line",
                                     "path",  "curve", "text", "place", "field",   "key"};
    for (const char* s : inSymbol)
      if (w == s) {
        error(quote(w) + " belongs in a symbol block (symbol NAME frames N ... end)");
        return;
      }
    if (w == "tone")
      error("'tone' belongs in a sound block (sound NAME ... end)");
    else
      error("unknown statement " + quote(w));
  }
  // Ends the run of keys. place and field set the target themselves and a key keeps it, so place,
  // key, key works, while in place, rect, key the last line has nothing to extend.
  if (!isKey && w != "place" && w != "field") keyTarget_ = kNoKeyTarget;
}

// The message must be added before closeBlock(): `name` refers into the draft, which closeBlock()
// may move away, and the added error keeps it from running checkSymbol() on a block that was cut
// short.
void FileParser::abandonOpenBlock(const std::string& why) {
  const char* kind = block_ == Block::Symbol ? "symbol" : "sound";
  const std::string& name = block_ == Block::Symbol ? symbol_.symbol.name : sound_.sound.name;
  errorAt(blockLine_,
          std::string(kind) + " " + quote(name) + " has no end " + why + " on line " + std::to_string(line_));
  closeBlock();
}

// Fills a local draft first, so a bad stage line leaves the shared one unset and a later good line
// can still supply it. The drafts span all files of a load, so a second stage is refused wherever
// it stands, and the first is kept.
void FileParser::stage(Cursor& c) {
  StageDraft s;
  s.given = true;
  s.file = file_;
  s.line = line_;
  s.width = c.integer("stage width", 1, 10000);
  s.height = c.integer("stage height", 1, 10000);
  while (!c.atEnd()) {
    std::string k = c.option();
    if (k == "fps")
      s.frameRate = c.number("frame rate", 1, 240);
    else if (k == "root")
      s.root = c.name("root symbol", true);
    else if (!c.failed())
      unknownOption(c, k, "stage", "fps or root");
  }
  if (c.failed()) return error(c.error());
  if (drafts_.stage.given) {
    return error("the stage is already given at " + drafts_.stage.file + ":" + std::to_string(drafts_.stage.line));
  }
  drafts_.stage = s;
}

void FileParser::openSymbol(Cursor& c) {
  std::string name = c.name("symbol name", true);
  int frames = 1;
  while (!c.atEnd()) {
    std::string k = c.option();
    if (k == "frames")
      frames = c.integer("frame count", 1, kMaxFrames);
    else if (!c.failed())
      unknownOption(c, k, "symbol", "frames");
  }
  if (c.failed()) {
    error(c.error());
    // Read the block anyway so that its end closes it; a usable name is kept so that its users
    // are not reported too, and no frame of it is judged.
    if (!isName(name, true)) name = "";
    frames = kMaxFrames;
  }
  block_ = Block::Symbol;
  blockLine_ = line_;
  // Taken after a header error but before the duplicate check below. A duplicate symbol therefore
  // skips checkSymbol() when it closes, while a bad header does not by itself.
  errorsBeforeBlock_ = errors_.count();
  // Starts from an empty draft, because a refused duplicate is not moved out on closing and its
  // items would otherwise turn up in this symbol.
  symbol_ = SymbolDraft{};
  symbol_.symbol.name = name;
  symbol_.symbol.frameCount = frames;
  symbol_.symbol.file = file_;
  symbol_.symbol.line = line_;
  keyTarget_ = kNoKeyTarget;
  // Also set for a block without a usable name: its lines are read and checked, but closeBlock()
  // does not store it.
  blockIsDuplicate_ = name.empty();
  if (!name.empty()) {
    auto it = drafts_.symbols.find(name);
    if (it != drafts_.symbols.end()) {
      error("symbol " + quote(name) + " is already declared at " + it->second.symbol.file + ":" +
            std::to_string(it->second.symbol.line));
      blockIsDuplicate_ = true;
    }
  }
}

// Opens the block even when the header is bad, so that its tone lines and its `end` are not
// reported as stray. Such a sound loses its name and is dropped on closing. For a duplicate the
// first declaration stays.
void FileParser::openSound(Cursor& c) {
  std::string name = c.name("sound name", true);
  c.expectEnd("sound");
  if (c.failed()) {
    error(c.error());
    name = "";
  }
  block_ = Block::Sound;
  blockLine_ = line_;
  toneLines_ = 0;
  sound_ = SoundDraft{};
  sound_.sound.name = name;
  sound_.file = file_;
  sound_.line = line_;
  blockIsDuplicate_ = name.empty();
  if (!name.empty()) {
    auto it = drafts_.sounds.find(name);
    if (it != drafts_.sounds.end()) {
      error("sound " + quote(name) + " is already declared at " + it->second.file + ":" +
            std::to_string(it->second.line));
      blockIsDuplicate_ = true;
    }
  }
}

void FileParser::closeBlock() {
  if (block_ == Block::Symbol) {
    // Its mask and name checks would mostly echo the lines already reported.
    if (errors_.count() == errorsBeforeBlock_) checkSymbol(symbol_, errors_);
    // Kept even when a line of it was bad, so that its users are not also reported as
    // naming an unknown symbol.
    if (!blockIsDuplicate_) drafts_.symbols.emplace(symbol_.symbol.name, std::move(symbol_));
  } else if (block_ == Block::Sound) {
    // toneLines_ counts tone lines that failed as well, so a sound whose tones are all bad is not
    // also reported as having none.
    if (toneLines_ == 0) errorAt(blockLine_, "sound " + quote(sound_.sound.name) + " has no tones");
    if (!blockIsDuplicate_) drafts_.sounds.emplace(sound_.sound.name, std::move(sound_));
  }
  block_ = Block::None;
  keyTarget_ = kNoKeyTarget;
}

// Keeps labels sorted by frame, with a name and a frame used once each per symbol: a label for
// frame 5 goes between those on 1 and 10, whatever the order of the lines.
void FileParser::label(Cursor& c) {
  int frame = c.frame("label frame", frameCount());
  std::string name = c.name("label name");
  c.expectEnd("label");
  if (c.failed()) return error(c.error());
  auto& labels = symbol_.symbol.labels;
  for (const Label& l : labels) {
    if (l.name == name) return error("label " + quote(name) + " is already on frame " + std::to_string(l.frame));
    if (l.frame == frame) return error("frame " + std::to_string(frame) + " already has label " + quote(l.name));
  }
  auto at = labels.begin();
  while (at != labels.end() && at->frame < frame) ++at;
  labels.insert(at, Label{frame, name});
}

void FileParser::stop(Cursor& c) {
  std::vector<int> frames;
  do {
    frames.push_back(c.frame("stop frame", frameCount()));
  } while (!c.atEnd());
  if (c.failed()) return error(c.error());
  auto& stops = symbol_.symbol.stopFrames;
  // Inserting one frame before checking the next also catches a repeat within the line, as in
  // `stop 3 3`. The list stays in ascending order, so `stop 9 3` is stored as 3, 9.
  for (int f : frames) {
    for (int s : stops)
      if (s == f) return error("frame " + std::to_string(f) + " is already a stop frame");
    auto at = stops.begin();
    while (at != stops.end() && *at < f) ++at;
    stops.insert(at, f);
  }
}

// Adds to items and sources together. Later checks and key() look up sources by the item's index,
// so the two lists must grow in step.
void FileParser::addItem(Item item) {
  item.line = line_;
  symbol_.symbol.items.push_back(std::move(item));
  symbol_.sources.push_back(ItemSource{line_, 0});
}

// Reads rect, round and ellipse, which share a box and differ in their options: the corner radius
// is taken, and required, for round alone. Nothing reaches the symbol until the whole line has
// passed.
void FileParser::box(Cursor& c, ShapeKind kind) {
  Item item = spanned(c, frameCount());
  Shape s;
  s.kind = kind;
  s.box = readBox(c);
  bool hasRadius = false;
  while (!c.atEnd()) {
    std::string k = c.option();
    if (paintOption(c, k, s, true) || shadowOption(c, k, s)) continue;
    if (k == "r" && kind == ShapeKind::RoundRect) {
      s.radius = c.number("corner radius", 0, kMaxSize);
      hasRadius = true;
    } else if (!c.failed()) {
      unknownOption(
          c, k, shapeWord(kind),
          kind == ShapeKind::RoundRect ? "r, fill, stroke, width or shadow" : "fill, stroke, width or shadow");
    }
  }
  // These checks wait until the options are read because they may come in any order. A gradient
  // fill passes them as well, since readPaint() sets `fill` along with it.
  if (!c.failed() && s.shadow && !s.fill)
    c.fail("a shadow is cast by a fill: " + std::string(shapeWord(kind)) + " has none");
  if (!c.failed() && kind == ShapeKind::RoundRect && !hasRadius) c.fail("round needs a corner radius (r N)");
  if (!c.failed() && !s.fill && !s.stroke) c.fail(std::string(shapeWord(kind)) + " needs a fill or a stroke");
  // Asks whether `width` was written, because strokeWidth alone cannot tell a given width from the
  // default.
  if (!c.failed() && !s.stroke && c.gave("width")) c.fail("width without a stroke colour");
  if (c.failed()) return error(c.error());
  item.shape = std::move(s);
  addItem(std::move(item));
}

void FileParser::path(Cursor& c, ShapeKind kind) {
  Item item = spanned(c, frameCount());
  Shape s;
  s.kind = kind;
  while (c.nextIsNumber()) {
    Point p;
    p.x = c.number("x", -kMaxCoord, kMaxCoord);
    // Catches an odd count of numbers: `0 0 10 0 10` ends with an x of 10 and no y. The test for
    // failure keeps a bad x from being taken for a missing y.
    if (!c.nextIsNumber() && !c.failed()) {
      c.fail(std::string(shapeWord(kind)) + " needs x y pairs: the last point has no y");
      break;
    }
    p.y = c.number("y", -kMaxCoord, kMaxCoord);
    s.points.push_back(p);
    if (s.points.size() > kMaxPoints) c.fail("more than " + std::to_string(kMaxPoints) + " points");
  }
  size_t needed = kind == ShapeKind::Polygon ? 3 : 2;
  if (!c.failed() && s.points.size() < needed)
    c.fail(std::string(shapeWord(kind)) + " needs at least " + std::to_string(needed) + " points");
  bool isPoly = kind == ShapeKind::Polygon;
  while (!c.atEnd()) {
    std::string k = c.option();
    // The order matters: a line is not offered fill or shadow, so these words end up as unknown,
    // and a word that was recognised but had a bad value keeps its own message.
    if (!paintOption(c, k, s, isPoly) && !(isPoly && shadowOption(c, k, s)) && !c.failed())
      unknownOption(c, k, shapeWord(kind),
                    isPoly ? "more points, fill, stroke, width or shadow" : "more points, stroke or width");
  }
  if (!c.failed() && s.shadow && !s.fill) c.fail("a shadow is cast by a fill: poly has none");
  if (!c.failed() && isPoly && !s.fill && !s.stroke) c.fail("poly needs a fill or a stroke");
  if (!c.failed() && !s.stroke && c.gave("width")) c.fail("width without a stroke colour");
  if (!c.failed() && !isPoly && !s.stroke) c.fail("line needs a stroke colour");
  if (c.failed()) return error(c.error());
  item.shape = std::move(s);
  addItem(std::move(item));
}

// Reads a start point and then pieces: plain numbers are a straight step to a point, q a quadratic
// and c a cubic curve. Curves are flattened at once, so the stored shape is an ordinary polygon or
// line. The first other word ends the pieces and starts the options.
void FileParser::curvedPath(Cursor& c, ShapeKind kind) {
  Item item = spanned(c, frameCount());
  Shape s;
  s.kind = kind;
  const char* word = pathWord(kind);
  auto point = [&](const char* what) {
    Point p;
    p.x = c.number(std::string(what) + " x", -kMaxCoord, kMaxCoord);
    p.y = c.number(std::string(what) + " y", -kMaxCoord, kMaxCoord);
    return p;
  };
  s.points.push_back(point("start"));
  int pieces = 0;
  while (!c.failed()) {
    const Token* t = c.peek();
    if (!t || t->quoted) break;
    if (c.nextIsNumber()) {
      s.points.push_back(point("point"));
    } else if (t->text == "q" || t->text == "c") {
      bool cubic = t->text == "c";
      c.word("curve");
      std::vector<Point> ctrl{point("control point")};
      if (cubic) ctrl.push_back(point("second control point"));
      ctrl.push_back(point("curve end"));
      // The last point is passed by value, which matters here: the function appends to the same
      // vector, and growing it would invalidate a reference. After a failed read the points are
      // neutral values, so nothing is added.
      if (!c.failed()) flattenCurve(s.points, s.points.back(), ctrl);
    } else {
      break;
    }
    ++pieces;
    // Checked after each piece, so the list can pass the limit by at most one curve's 256 points
    // before reading stops.
    if (s.points.size() > kMaxPoints) c.fail("more than " + std::to_string(kMaxPoints) + " points once curved");
  }
  bool closed = kind == ShapeKind::Polygon;
  if (!c.failed() && pieces == 0)
    c.fail(std::string(word) + " needs a point, q CX CY X Y or c C1X C1Y C2X C2Y X Y after its start");
  // Counts points after flattening, not pieces. A start and one straight step make 2 points and
  // fail; a start and a single curve cut into 32 pieces make 33 and pass.
  if (!c.failed() && closed && s.points.size() < 3)
    c.fail("path needs at least two pieces after its start to enclose anything");
  while (!c.atEnd()) {
    std::string k = c.option();
    if (!paintOption(c, k, s, closed) && !(closed && shadowOption(c, k, s)) && !c.failed())
      unknownOption(c, k, word, closed ? "X Y, q, c, fill, stroke, width or shadow" : "X Y, q, c, stroke or width");
  }
  if (!c.failed() && closed && !s.fill && !s.stroke) c.fail("path needs a fill or a stroke");
  if (!c.failed() && !s.stroke && c.gave("width")) c.fail("width without a stroke colour");
  if (!c.failed() && !closed && !s.stroke) c.fail("curve needs a stroke colour");
  if (!c.failed() && s.shadow && !s.fill) c.fail("a shadow is cast by a fill: path has none");
  if (c.failed()) return error(c.error());
  item.shape = std::move(s);
  addItem(std::move(item));
}

void FileParser::text(Cursor& c) {
  Item item = spanned(c, frameCount());
  Shape s;
  s.kind = ShapeKind::Text;
  s.box = readBox(c);
  // Kept apart from s.fill because textOption() needs a plain Color to write to; opaque black
  // holds when no colour is given.
  Color color{0, 0, 0, 255};
  bool hasWords = false;
  while (!c.atEnd()) {
    if (quotedText(c, "text", "words", s.text, hasWords)) continue;
    std::string k = c.option();
    if (!textOption(c, k, s.fontSize, color, s.align, s.bold) && !c.failed())
      unknownOption(c, k, "text", "size, color, align, bold or the words in quotes");
  }
  if (!c.failed() && !hasWords) c.fail("text needs its words in quotes");
  if (!c.failed() && s.text.empty()) c.fail("text has empty words \"\"");
  if (c.failed()) return error(c.error());
  s.fill = color;  // a text is drawn in its fill colour
  item.shape = std::move(s);
  addItem(std::move(item));
}

void FileParser::place(Cursor& c) {
  // Set before anything is read, so that a failing return below leaves it in place and key()
  // passes over the keys of this line in silence. The real index replaces it once the item is
  // stored.
  keyTarget_ = kBrokenKeyTarget;
  Item item = spanned(c, frameCount());
  item.symbol = c.name("symbol name", true);
  Keyframe key;
  // The place line is itself the first key, at the first frame of its span; the key lines below it
  // build on this one.
  key.frame = item.first;
  while (!c.atEnd()) {
    std::string k = c.option();
    if (transformOption(c, k, key)) continue;
    if (k == "as") {
      item.name = c.name("instance name");
    } else if (k == "at") {
      key.t.x = c.number("x", -kMaxCoord, kMaxCoord);
      key.t.y = c.number("y", -kMaxCoord, kMaxCoord);
    } else if (k == "mask") {
      item.mask = c.name("mask name");
    } else if (k == "maskonly") {
      item.isMask = true;
    } else if (!c.failed()) {
      unknownOption(c, k, "place", "as, at, scale, rot, alpha, hidden, tween, mask or maskonly");
    }
  }
  if (!c.failed() && item.isMask && item.name.empty())
    c.fail("a maskonly child needs a name (as NAME) for others to use");
  if (!c.failed() && item.isMask && !item.mask.empty()) c.fail("a maskonly child cannot itself be masked");
  // The test for an empty mask comes first because an unnamed, unmasked child has two empty names,
  // which would compare equal.
  if (!c.failed() && !item.mask.empty() && item.mask == item.name) c.fail("a child cannot mask itself");
  if (c.failed()) return error(c.error());
  item.keys.push_back(key);
  addItem(std::move(item));
  keyTarget_ = int(symbol_.symbol.items.size()) - 1;
}

// Splits the box: width and height go to the text definition, x and y to the first key, so that
// key lines can move a field just as they move a placed symbol.
void FileParser::field(Cursor& c) {
  keyTarget_ = kBrokenKeyTarget;
  Item item = spanned(c, frameCount());
  item.name = c.name("field name");
  Rect box = readBox(c);
  TextDef def;
  def.width = box.w;
  def.height = box.h;
  Keyframe key;
  key.frame = item.first;
  key.t.x = box.x;
  key.t.y = box.y;
  // Guards against a second quoted text and nothing more; unlike a text line, a field may start
  // without words.
  bool hasWords = false;
  while (!c.atEnd()) {
    if (quotedText(c, "field", "initial text", def.text, hasWords)) continue;
    std::string k = c.option();
    if (textOption(c, k, def.fontSize, def.color, def.align, def.bold)) continue;
    if (transformOption(c, k, key)) continue;
    if (!c.failed())
      unknownOption(c, k, "field",
                    "size, color, align, bold, scale, rot, alpha, hidden, tween or the initial text in quotes");
  }
  if (c.failed()) return error(c.error());
  // Marks the item as a field. It names no symbol, and checkLinks() passes over items with a text
  // field when it looks for unknown ones.
  item.textField = std::move(def);
  item.keys.push_back(key);
  addItem(std::move(item));
  keyTarget_ = int(symbol_.symbol.items.size()) - 1;
}

void FileParser::key(Cursor& c) {
  if (keyTarget_ == kBrokenKeyTarget) return;  // its placement was already reported
  if (keyTarget_ < 0 || size_t(keyTarget_) >= symbol_.symbol.items.size())
    return error("'key' must follow a place or field line (or another key)");
  Item& item = symbol_.symbol.items[size_t(keyTarget_)];
  int frame = c.frame("key frame", frameCount());
  Keyframe key;
  // Copies the transform but not `tween`, which has to be written again on each key that wants it.
  // After `place 1-20 Ball at 0 0 alpha 0.5`, the line `key 10 100 0` moves the child and keeps
  // alpha at 0.5.
  if (!item.keys.empty()) key.t = item.keys.back().t;  // what a key does not say stays as it was
  key.frame = frame;
  key.t.x = c.number("x", -kMaxCoord, kMaxCoord);
  key.t.y = c.number("y", -kMaxCoord, kMaxCoord);
  // Two flags are needed because `visible` remembers just the last word, and hidden and shown on
  // one line must be noticed in either order.
  bool hidden = false, shown = false;
  while (!c.atEnd()) {
    std::string k = c.option();
    if (k == "shown") {
      shown = true;
      key.t.visible = true;
    } else if (transformOption(c, k, key)) {
      if (k == "hidden") hidden = true;
    } else if (!c.failed()) {
      unknownOption(c, k, "key", "scale, rot, alpha, hidden, shown or tween");
    }
  }
  if (!c.failed() && hidden && shown) c.fail("a key cannot be both hidden and shown");
  if (!c.failed() && (frame < item.first || frame > item.last))
    c.fail("key frame " + std::to_string(frame) + " is outside the placement's frames " +
           spanText(item.first, item.last));
  // Keeps the keys in strictly rising frame order. The place line already holds the key for the
  // first frame, so under `place 5-20` a key on 5 is refused and 6 is the earliest possible.
  if (!c.failed() && !item.keys.empty() && frame <= item.keys.back().frame)
    c.fail("key frame " + std::to_string(frame) + " must come after the previous key's frame " +
           std::to_string(item.keys.back().frame));
  // A bad key leaves the target as it is, so the next key line is still read and is compared with
  // the last good key.
  if (c.failed()) {
    error(c.error());
    return;
  }
  item.keys.push_back(key);
  symbol_.sources[size_t(keyTarget_)].lastKeyLine = line_;
}

// Takes its words in fixed order: frequency, length, then an optional volume and an optional wave,
// as in `tone 440 200 0.5 square`. A part left out keeps its default from Tone, and a number after
// the wave counts as left over. The line is counted before it is read, for the check in
// closeBlock().
void FileParser::tone(Cursor& c) {
  ++toneLines_;
  Tone t;
  t.freq = c.number("tone frequency", 0, 20000);
  t.ms = c.positive("tone length in ms", 60000);
  if (c.nextIsNumber()) t.volume = c.number("tone volume", 0, 1);
  if (!c.atEnd()) {
    std::string w = c.word("wave");
    if (w == "sine" || w == "triangle" || w == "square" || w == "noise")
      t.wave = w;
    else if (!c.failed())
      c.fail("bad wave " + quote(w) + " (use sine, triangle, square or noise)");
  }
  c.expectEnd("tone");
  if (c.failed()) return error(c.error());
  sound_.sound.tones.push_back(t);
}

}  // namespace platform::artwork
