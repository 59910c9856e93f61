/*
 * Checks an artwork library against what the level scripts and the inventory panel rely on, and
 * returns one text line per problem, or an empty list when nothing was found. The entry points
 * first reach the level clip through the root's label "a6", then a Checker follows the names in
 * the scripts' tables down into the artwork. A failed lookup is recorded and ends only the branch
 * that depended on it, so one run can gather many problems. The tables exist only in built level
 * scripts, so the check of a whole library builds a throwaway game on that same library first.
 */
#include "packages/Level_Class/LevelArtworkCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/TouchTargets.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/assets/touch_targets.h"
#include "platform/display/stage.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace game {

namespace {

using platform::Item;
using platform::Library;
using platform::Rect;
using platform::Symbol;
using platform::Transform;

// A symbol without a file is located by its name, so a report still says which one it means.
std::string where(const Symbol& s) { return (s.file.empty() ? s.name : s.file) + ":" + std::to_string(s.line); }

// The placed child of that name on frame f (any frame when f is 0).
const Item* childAt(const Symbol& s, const std::string& name, int f) {
  // An item lives on frames first..last, both ends included. The first match in list order wins,
  // so with f 0 a name placed several times yields the one listed earliest.
  for (const Item& it : s.items)
    if (it.name == name && (f == 0 || (f >= it.first && f <= it.last))) return &it;
  return nullptr;
}

// Gathers problems in the order they are met and never stops at one. It keeps only a reference to
// the library, which must outlive it.
class Checker {
 public:
  explicit Checker(const Library& lib) : lib_(lib) {}
  std::vector<std::string> problems;

  // Takes null and gives null for it, so it can wrap need() or needPath() directly: the failed
  // lookup has already been reported there and the caller only has to skip.
  const Symbol* symbolOf(const Item* it) const {
    return it && it->isChild() && !it->symbol.empty() ? lib_.find(it->symbol) : nullptr;
  }

  void report(const Symbol& s, const std::string& what) { problems.push_back(where(s) + ": " + what); }

  // A child of `s` on frame f, reported when missing.
  const Item* need(const Symbol& s, const std::string& name, int f, const std::string& context) {
    if (const Item* it = childAt(s, name, f)) return it;
    std::string on = f > 0 ? " on frame " + std::to_string(f) + labelNote(s, f) : "";
    report(s, context + ": " + s.name + " has no child '" + name + "'" + on);
    return nullptr;
  }
  // A path "a/b/c": the first step on frame f, the rest on any frame of their symbols.
  const Item* needPath(const Symbol& s, const std::string& path, int f, const std::string& context) {
    // For "MoveMc/dd" at frame 5, MoveMc must stand on frame 5 of s, while dd may stand on any
    // frame of MoveMc's symbol.
    const Symbol* at = &s;
    const Item* it = nullptr;
    size_t start = 0;
    int frame = f;
    while (at) {
      size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      it = need(*at, part, frame, context);
      if (!it || slash == std::string::npos) return it;
      at = symbolOf(it);
      // An inner part must lead to a symbol in the library, or the rest of the path cannot be
      // looked up. The last part has returned above, so it may be a text field or a shape.
      if (!at) {
        report(s, context + ": '" + part + "' of " + s.name + " is not a clip and holds no '" + path.substr(slash + 1) +
                      "'");
        return nullptr;
      }
      // The row's frame counts on the timeline of s only; a nested clip has its own, so 0 asks for
      // any frame there.
      frame = 0;
      start = slash + 1;
    }
    return it;
  }
  std::optional<int> needLabel(const Symbol& s, const std::string& label, const std::string& context) {
    if (auto f = s.frameOf(label)) return f;
    report(s, context + ": " + s.name + " has no label \"" + label + "\"");
    return std::nullopt;
  }
  static std::string labelNote(const Symbol& s, int f) {
    std::string l = s.labelAt(f);
    return l.empty() ? "" : " (\"" + l + "\")";
  }

  // What one row's words rely on, in the clip `s` at the row's label.
  void needs(const Symbol& s, int frame, const script::Needs& n, const std::string& context) {
    for (const std::string& l : n.labels) needLabel(s, l, context);
    for (const std::string& c : n.children)
      if (!c.empty()) needPath(s, c, frame, context);
    for (const script::Needs::Part& p : n.parts) {
      const Item* it = needPath(s, p.path, frame, context);
      const Symbol* ps = symbolOf(it);
      // needPath has already reported a path that leads nowhere, so only a clip that was found is
      // measured here. More frames than asked for are fine.
      if (it && ps && ps->frameCount < p.frames)
        report(*ps, context + ": " + p.path + " of " + s.name + " needs " + std::to_string(p.frames) + " frames, " +
                        ps->name + " has " + std::to_string(ps->frameCount));
    }
  }

  // A row whose label is missing is reported once and its steps are left out, since there is no
  // frame to look for their children on.
  void table(const Symbol& s, const script::LabelTable& t, const std::string& context) {
    for (const script::Row& row : t) {
      std::optional<int> f = needLabel(s, row.label, context);
      if (!f) continue;
      for (const script::Step& st : row.steps) needs(s, *f, st.needs, context + ", \"" + row.label + "\" " + st.words);
    }
  }

  void steps(const Symbol& s, int frame, const script::Steps& st, const std::string& context) {
    for (const script::Step& w : st) needs(s, frame, w.needs, context + ", " + w.words);
  }

  // Walks one level from its scene down: zoom shots, scene clips, loose collectibles, then the
  // inner window. It reads the inventory table through L.game, so that game must have its
  // inventory built.
  void level(const LevelScript& L, const Symbol& levelClip) {
    const int N = L.number;
    const std::string lv = "level " + std::to_string(N);
    const std::string sceneName = "Clip" + std::to_string(N);
    // The level's own frame N is searched when the clip is that long, otherwise any frame.
    const Symbol* scene = symbolOf(need(levelClip, sceneName, N <= levelClip.frameCount ? N : 0, lv));
    if (!scene) return;

    auto [first, last] = L.zoomRange();
    for (int K = first; K <= last; ++K) {
      const std::string m = "m" + std::to_string(K);
      const Symbol* zs = symbolOf(need(*scene, m, 1, lv + " zoom shot " + m));
      if (!zs) continue;
      const std::string ctx = lv + " zoom shot " + m;
      // Both labels are looked up before either is used, so a zoom shot lacking both gets two
      // reports. For m70, the long shot m70_2 must stand at "a1" and the close-up m70_1 at "a2".
      std::optional<int> room = needLabel(*zs, "a1", ctx), open = needLabel(*zs, "a2", ctx);
      const Symbol* longShot = room ? symbolOf(need(*zs, m + "_2", *room, ctx)) : nullptr;
      const Symbol* closeUp = open ? symbolOf(need(*zs, m + "_1", *open, ctx)) : nullptr;
      auto it = L.zoomShotScripts().find(K);
      // The structure above is required even of a zoom shot that has no script; only the table
      // checks need one.
      if (it == L.zoomShotScripts().end()) continue;
      const script::ZoomShotScript& z = it->second;
      if (room) steps(*zs, *room, z.onRoom, ctx + " frame 1");
      if (open) steps(*zs, *open, z.onOpen, ctx + " frame 2");
      if (longShot) {
        for (const script::LongShotState& st : z.longShot) {
          std::optional<int> f = needLabel(*longShot, st.label, ctx + " long shot");
          if (f) steps(*longShot, *f, st.steps, ctx + " long shot \"" + st.label + "\"");
        }
        // An empty path means the long shot itself. Other paths are searched on any frame, as
        // these tables belong to no single long shot state.
        for (const auto& [path, t] : z.longShotTables) {
          const Symbol* holder = path.empty() ? longShot : symbolOf(needPath(*longShot, path, 0, ctx + " long shot"));
          if (holder) table(*holder, t, ctx + " " + holder->name);
        }
      }
      if (closeUp && z.hasCloseUp) table(*closeUp, z.closeUp, ctx + " close-up " + m + "_1");
    }
    // The loop above visits only first..last, so a script outside that range would pass unchecked
    // if it were not reported here.
    for (const auto& [K, z] : L.zoomShotScripts())
      if (K < first || K > last)
        problems.push_back(where(*scene) + ": " + lv + ": m" + std::to_string(K) +
                           " is scripted as a zoom shot but lies outside the level's zoom range");

    for (const auto& [K, sc] : L.sceneClipScripts()) {
      const std::string ctx = lv + " scene clip " + sc.name();
      if (const Symbol* s = symbolOf(need(*scene, sc.name(), 1, ctx))) table(*s, sc.table, ctx);
    }
    for (const std::string& c : L.sceneCollectibles()) need(*scene, c, 1, lv + " scene collectible");

    // Column i of the level's inventory row stands for inner-window frame "a<i>": a nonzero entry
    // at 13 asks for label "a13". Column 0 is unused.
    std::vector<int> frames;
    const std::vector<int>& row = L.game.inventory->INV_ARR[size_t(N)];
    for (size_t i = 1; i < row.size(); ++i)
      if (row[i] != 0) frames.push_back(int(i));
    // A level with no items to examine, no views and no empty window can do without InWind.
    if (frames.empty() && L.examineViewScripts().empty() && !L.registersEmptyWindow()) return;
    const Symbol* window = symbolOf(need(levelClip, "InWind", N <= levelClip.frameCount ? N : 0, lv));
    if (!window) return;
    if (L.registersEmptyWindow()) needLabel(*window, "empty", lv + " inner window");
    for (int i : frames) needLabel(*window, "a" + std::to_string(i), lv + " inner window");
    for (const auto& [i, v] : L.examineViewScripts()) {
      const std::string ctx = lv + " examine view " + v.name();
      // A view that no inventory entry leads to is reported, yet its label and table are still
      // checked below.
      if (std::find(frames.begin(), frames.end(), i) == frames.end())
        report(*window, ctx + ": inner-window frame " + std::to_string(i) + " examines no item of the level");
      std::optional<int> f = needLabel(*window, v.label(), ctx);
      if (!f) continue;
      if (const Symbol* s = symbolOf(need(*window, v.name(), *f, ctx))) table(*s, v.table, ctx);
    }
  }

  // Returns null only after recording why, so callers can hand back the problems as they are.
  const Symbol* levelClip() {
    const std::string name = GameClass::mainSymbol(lib_);
    const Symbol* root = lib_.find(name);
    if (!root) {
      problems.push_back("artwork: no root symbol '" + name + "'");
      return nullptr;
    }
    std::optional<int> page = needLabel(*root, "a6", "game page");
    return page ? symbolOf(need(*root, "MainGameMc", *page, "game page")) : nullptr;
  }

 private:
  const Library& lib_;
};

// Rounds to tenths, and %g drops a trailing zero: 3.26 gives "3.3" and 12.04 gives "12".
std::string px(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", std::round(v * 10) / 10);
  return b;
}
std::string span(double from, double to) { return px(from) + ".." + px(to); }

// An icon that touches its slot's edge looks pasted on and runs into the selected face's
// frame: the figures a player sees keep a margin inside the face the slot draws under the icon
// on its plain frame. Each icon is reported once, at its own declaration.
void iconsClear(const Library& lib, const Symbol& slot, std::set<std::string>& checked, Checker& c) {
  constexpr double kMargin = 4;
  Rect face;  // what the slot draws under its icon (a count tag on top may reach past it)
  for (const Item& it : slot.items) {
    // Items are taken in list order, so the first icon ends the face and whatever is listed after
    // it does not widen the box.
    if (it.isChild() && it.symbol.compare(0, 4, "item") == 0) break;
    if (it.shape && it.first <= 1 && it.last >= 1 && platform::shows(*it.shape)) {
      platform::Shape outline = *it.shape;  // the face's edge is the middle of its edge line
      outline.stroke.reset();
      outline.strokeGradient.reset();
      face.unite(outline.bounds());
    }
  }
  // Without a face drawn on frame 1 there is no edge to measure from.
  if (face.empty()) return;
  // A face of 60 x 60 at 0,0 leaves 4..56 on both axes.
  const Rect inside{face.x + kMargin, face.y + kMargin, face.w - 2 * kMargin, face.h - 2 * kMargin};
  for (const Item& it : slot.items) {
    if (!it.isChild() || it.textField || it.isMask || it.symbol.compare(0, 4, "item") != 0) continue;
    const Symbol* icon = lib.find(it.symbol);
    // The set is shared between slots, so an icon used in several is measured only in the first
    // slot that holds it.
    if (!icon || !checked.insert(it.symbol).second) continue;
    const Transform t = it.transformAt(it.first);
    const platform::Matrix m = platform::Matrix::fromParts(t.x, t.y, t.scaleX, t.scaleY, t.rotation);
    const Rect drawn = platform::drawnBox(lib, *icon, 1, m);
    // Absorbs rounding from the matrix, so an icon lying exactly on the margin passes.
    constexpr double kSlack = 1e-6;
    if (drawn.empty() || (drawn.x + kSlack >= inside.x && drawn.y + kSlack >= inside.y &&
                          drawn.right() <= inside.right() + kSlack && drawn.bottom() <= inside.bottom() + kSlack))
      continue;
    // The report speaks in the icon's own coordinates, where its figures are edited. With the icon
    // placed at x 30 and scale 0.5, the slot's 4..56 becomes -52..52.
    const Rect own = platform::drawnBox(lib, *icon, 1, {});
    const Rect keep = m.inverse().applyBounds(inside);
    c.report(*icon, "inventory panel: icon " + icon->name + " draws over " + span(own.x, own.right()) + " x " +
                        span(own.y, own.bottom()) + ", closer than " + px(kMargin) + " px to the edge of slot " +
                        slot.name + "; keep its figures within " + span(keep.x, keep.right()) + " x " +
                        span(keep.y, keep.bottom()));
  }
}

// A throwaway game on the library, only to build the level scripts and read their tables.
struct ScratchGame {
  explicit ScratchGame(const Library& lib) : stage(lib), game(stage, services.bundle(&storage), storage) {}
  // Members are built in this order and destroyed in reverse. The game takes references to the
  // three before it, so it must stay last.
  platform::Stage stage;
  platform::HeadlessServices services;
  platform::MemoryStorage storage{std::string(Globe1::RECORD_NAME)};
  Game game;
};

}  // namespace

std::vector<std::string> checkLevelArtwork(const Library& library) {
  Checker c(library);
  const Symbol* levelClip = c.levelClip();
  if (!levelClip) return c.problems;
  auto scratch = std::make_unique<ScratchGame>(library);
  for (int n = 1; n <= 12; ++n) {
    // Levels without a script have no tables to compare and are skipped.
    const LevelScript& L = scratch->game.level(n);
    if (L.scripted()) c.level(L, *levelClip);
  }
  return c.problems;
}

// For a level script that already exists: no throwaway game is built, and scripted() is not asked.
std::vector<std::string> checkLevelArtwork(const LevelScript& level, const Library& library) {
  Checker c(library);
  if (const Symbol* levelClip = c.levelClip()) c.level(level, *levelClip);
  return c.problems;
}

std::vector<std::string> checkPanelArtwork(const Library& library) {
  Checker c(library);
  const Symbol* level = c.levelClip();
  if (!level) return c.problems;
  const std::string ctx = "inventory panel";
  // Lives across the whole slot loop, which is what keeps a shared icon from being reported again
  // for each slot.
  std::set<std::string> iconsChecked;
  if (const Symbol* panel = c.symbolOf(c.need(*level, "pannals", 0, ctx))) {
    c.need(*panel, "Up_Arr", 0, ctx);
    c.need(*panel, "Down_Arr", 0, ctx);
    if (const Symbol* content = c.symbolOf(c.need(*panel, "content", 0, ctx))) {
      for (int K = 1; K <= Globe1::OBJECT_COUNT; ++K) {
        const Symbol* slot = c.symbolOf(c.need(*content, "md" + std::to_string(K), 0, ctx));
        if (!slot) continue;
        if (slot->frameCount < 2)
          c.report(*slot, ctx + ": slot md" + std::to_string(K) + " needs a selected face on frame 2");
        // The text may stand on any frame of the slot; objects without pieces need none.
        if (Globe1::piecesOf(K) > 0 && !childAt(*slot, "stxt", 0))
          c.report(*slot, ctx + ": slot md" + std::to_string(K) + " of a pieced object needs its count text stxt");
        iconsClear(library, *slot, iconsChecked, c);
      }
      c.need(*content, "nn0", 0, ctx);
    }
  }
  // Spare frames are accepted; only a picture with fewer frames than objects is reported.
  if (const Symbol* called = c.symbolOf(c.need(*level, "called", 0, "flying picture")))
    if (called->frameCount < Globe1::OBJECT_COUNT)
      c.report(*called, "flying picture: called needs one frame per object (" + std::to_string(Globe1::OBJECT_COUNT) +
                            "), it has " + std::to_string(called->frameCount));
  // Asked for here whatever the levels register, unlike in the level check.
  if (const Symbol* window = c.symbolOf(c.need(*level, "InWind", 0, "inner window")))
    c.needLabel(*window, "empty", "inner window");
  for (const char* b : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn", "CloseBtn"}) c.need(*level, b, 0, "navigation");
  return c.problems;
}

// The checks stay separate, so each returns its own list. checkLevelArtwork has two overloads, and
// the lambda's single argument picks the one for a whole library.
std::vector<platform::ArtworkCheck> levelArtworkChecks() {
  return {[](const Library& l) { return checkPanelArtwork(l); }, [](const Library& l) { return checkLevelArtwork(l); },
          [](const Library& l) { return checkShellTouchTargets(l); },
          [](const Library& l) { return checkSceneTouchTargets(l); }};
}

}  // namespace game
