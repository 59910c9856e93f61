#include "packages/Level_Class/Level7.h"

#include <algorithm>
#include <cmath>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "platform/display/overlap.h"
#include "platform/display/stage.h"

namespace game {

// The level's tables are laid out by hand, one row a label, so the formatter leaves them be.
// clang-format off

using namespace script;

namespace {

Needs starChartNeeds() {
  Needs n;
  n.children.push_back("dragclip");
  for (int i = 1; i <= Level7::M62_DOTS; ++i) {
    n.children.push_back("m" + std::to_string(i));
    n.children.push_back("m" + std::to_string(i) + "/hh");
  }
  return n;
}

Needs buttonPanelNeeds() {
  Needs n;
  // Each button blinks from "a2" and reports at "a4", its sixteenth frame or later.
  for (int i = 1; i <= 6; ++i) n.parts.push_back({"m" + std::to_string(i), 16});
  return n;
}

}  // namespace

Level7::Level7(Game& g)
    : LevelScript(g, 7),
      M64(*this, {.tiles = 5,
                  .startFrames = {1, 3, 5, 2, 4},
                  .answer = {{4, 5}, {1}, {3}, {4, 5}, {2}},
                  // M64_POSARRAY: the centre tile neighbours the four others, which neighbour only it
                  .neighbours = {{3}, {3}, {1, 2, 4, 5}, {3}, {3}},
                  .guard = 128,
                  .process = 129,
                  .solved = "a3",
                  .blur = 8}),
      M62_ptArr1{0, 1, 2, 3, 4, 5, 6, 12, 18, 24, 30},
      M67_ORDER_ARRAY{0, 1, 5, 3} {
  // The biscuit tin on the cabinet and the screwdriver under the desk.
  scene_collectibles({"obj71_0", "obj77_0"});

  // m59: the celestial globe; the winding key lifts its upper half, the tiny key lies inside
  zoom_shot(59)
      .long_shot({state("a2", 126, {hide_taken({"obj69_0"})})})
      .close_up({
          {"a1", {skip_to("a3", 126), stop(), target("hitMc", 76, Hit::ZoomShotSingleHit)}},
          {"a2", {set(126), lock(), plays_on()}},
          {"a3", {stop(), unlock(), give("obj69_0")}},
      });

  // m60: the instrument cabinet; doors, the lock box behind them (a nested view that takes
  // item 68), then the drawer with the hex key
  zoom_shot(60)
      .long_shot({state("a4", 123, {hide_taken({"obj75_0"})}), state("a3", 122),
                  state("a2", 121)})
      .close_up({
          {"a1", {skip_to("a3", 121), stop(), click_plays("clickmc", "a2")}},
          {"a2", {set(121), lock(), plays_on()}},
          {"a3", {skip_to("a6", 122), stop(), unlock(), click_nested("clickmc1", "a4")}},
          {"a4", {skip_to("a6", 122), stop(), target("hitMc", 68, Hit::ZoomShotSingleHit)}},
          {"a5", {set(122), lock(), clear_nested(), plays_on()}},
          {"a6", {skip_to("a8", 123), stop(), unlock(), click_plays("clickmc2", "a7")}},
          {"a7", {set(123), lock(), plays_on()}},
          {"a8", {stop(), unlock(), give("obj75_0")}},
      });

  // m61: the console; the cable plugs it in, the switch lights the screen and its constellation
  zoom_shot(61)
      .long_shot({state("a3", 133), state("a2", 132)})
      .close_up({
          {"a1", {skip_to("a3", 132), stop(), target("hitMc", 79, Hit::ZoomShotSingleHit)}},
          {"a2", {set(132), lock(), plays_on()}},
          {"a3", {skip_to("a5", 133), stop(), unlock(), click_plays("clickmc", "a4")}},
          {"a4", {set(133), lock(), plays_on()}},
          {"a5", {stop(), unlock()}},
      });

  // m62: the star chart; the path is drawn in the nested view, the compartment below opens
  zoom_shot(62)
      .long_shot({state("a2", 134, {hide_taken({"obj72_0", "obj73_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 134), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 134), stop(),
                  run("path puzzle setup", [this](Scope& s) { M62_SETUP(s.clip); }, starChartNeeds())}},
          {"a3", {set(134), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give({"obj72_0", "obj73_0"})}},
      });

  // m63: the light box; the fuse lights the picture of the sky (the sky lock's answer)
  zoom_shot(63)
      .long_shot({state("a2", 128)})
      .close_up({
          {"a1", {skip_to("a3", 128), stop(), target("hitMc", 70, Hit::ZoomShotSingleHit)}},
          {"a2", {set(128), lock(), plays_on()}},
          {"a3", {stop(), unlock()}},
      });

  // m64: the sky lock; five tiles swapped across the centre one, the chest key behind
  zoom_shot(64)
      .long_shot({state("a2", 129, {hide_taken({"obj78_0"})})})
      .close_up({
          {"a1", {skip_to("a4", 129), stop(), click_nested("clickmc", "a2")}},
          {"a2", {skip_to("a4", 129), stop(), swap(M64)}},
          {"a3", {set(129), clear_nested(), plays_on()}},
          {"a4", {stop(), unlock(), give("obj78_0")}},
      });

  // m65: the floor chest; the key drops its padlock, a tap lifts the lid over the cable
  scene_clip(65, {
      {"a1", {skip_to("a3", 130), stop(), target("hitMc", 78, Hit::LongShotSingleHit)}},
      {"a2", {set(130), lock(), plays_on()}},
      {"a3", {skip_to("a5", 131), stop(), unlock(), click_plays("clickmc", "a4")}},
      {"a4", {set(131), lock(), plays_on()}},
      {"a5", {stop(), unlock(), give("obj79_0")}},
  });

  // m66: the planet picture; the screwdriver takes it down, the wooden box is behind it
  scene_clip(66, {
      {"a1", {skip_to("a3", 124), stop(), target("hitMc", 77, Hit::LongShotSingleHit)}},
      {"a2", {set(124), lock(), plays_on()}},
      {"a3", {stop(), unlock(), give("obj74_0")}},
  });

  // m67: the vault door; its buttons 1, 5, 3 once the note has been read
  scene_clip(67, {
      {"a1", {skip_to("a3", 136), stop(), run("button-order setup", [this](Scope&) { M67_SETUP(); }, buttonPanelNeeds())}},
      {"a2", {set(136), lock(), plays_on()}},
      {"a3", {stop(), unlock(), check_exit()}},
  });

  // in_10: the note (item 72); reading it is the guard of the vault door's buttons
  examine_view(10, {
      {"a1", {stop(), set(135)}},
  });
  // in_11: the wooden box (item 74); the hex key opens it, the winding key lies inside
  examine_view(11, {
      {"a1", {skip_to("a2", 125), stop(), target("hitMc", 75, Hit::ZoomShotSingleHit)}},
      {"a2", {stop(), set(125), give("obj76_0")}},
  });
  // in_12: the biscuit tin (item 71); the tiny key opens its padlock, the fuse lies inside
  examine_view(12, {
      {"a1", {skip_to("a2", 127), stop(), target("hitMc", 69, Hit::ZoomShotSingleHit)}},
      {"a2", {stop(), set(127), give("obj70_0")}},
  });

  // The walkthrough page's steps (docs/walkthrough/level7.html), in page order.
  walkthrough_steps({
      all_of({taken(71), taken(77)}),             // the biscuit tin, the screwdriver
      all_of({done(124), taken(74)}),             // the planet picture, the wooden box
      all_of({done({121, 122, 123}), taken(75)}), // the instrument cabinet, the hex key
      all_of({done(125), taken(76)}),             // the wooden box, the winding key
      all_of({done(126), taken(69)}),             // the globe, the tiny key
      all_of({done(127), taken(70)}),             // the biscuit tin, the fuse
      done(128),                                  // the light box
      all_of({done(129), taken(78)}),             // the sky lock, the iron key
      all_of({done({130, 131}), taken(79)}),      // the chest, the power cable
      done({132, 133}),                           // the console
      all_of({done(134), taken(72), taken(73)}),  // the star chart: the note and the star key
      done(135),                                  // the note
      done(136),                                  // the vault door
  });
}

Level7::~Level7() { detachListeners(); }

// ---------------------------------------------------------------- the star chart

Level7::ClipPtr Level7::dot(int i) const {
  ClipPtr closeUp = m62_1_.lock();
  return closeUp ? need(closeUp, "m" + std::to_string(i)) : nullptr;
}

Level7::ClipPtr Level7::dragclip() const {
  ClipPtr closeUp = m62_1_.lock();
  return closeUp ? need(closeUp, "dragclip") : nullptr;
}

void Level7::M62_SETUP(const ClipPtr& closeUp) {
  detachListeners();  // a drawing cut short by the view going away
  m62_1_ = closeUp;
  M62_startX = M62_startY = M62_endX = M62_endY = 0;
  M62_con = platform::Clip::empty(game.stage, "line");
  M62_clip.reset();
  M62_ptArr1 = {0, 1, 2, 3, 4, 5, 6, 12, 18, 24, 30};
  M62_hitArr.clear();
  M62_eArr.clear();
  M62_trail.clear();
  StartFun();
}

void Level7::StartFun() {
  if (M62_con) M62_con->glow = glow;
  // The pen marker and the lines never take a press meant for a star under them.
  if (ClipPtr marker = dragclip()) {
    marker->mouseEnabled = false;
    marker->mouseChildren = false;
  }
  for (int i = 1; i <= M62_DOTS; ++i) {
    ClipPtr d = dot(i);
    if (!d) continue;
    d->var("num") = i;
    d->var("enab") = 0;
    d->buttonMode = true;
    d->onPress([this](const Tap& press) { ms_dwn(press); });
  }
}

void Level7::ms_dwn(const Tap& press) {
  ClipPtr closeUp = m62_1_.lock();
  if (!press.currentTarget || !closeUp) return;
  ClipPtr d = press.currentTarget->self();
  M62_clip = d;
  if (ClipPtr marker = dragclip()) marker->setPosition(d->x(), d->y());
  M62_startX = d->x();
  M62_startY = d->y();
  M62_probe = press.stage;
  M62_trail.clear();
  dummyFun();
  detachListeners();
  platform::Stage& stage = game.stage;
  moveListener_ = stage.addPointerListener(platform::Stage::PointerKind::Move, [this](platform::Point p) { mc_mov(p); });
  upListener_ = stage.addPointerListener(platform::Stage::PointerKind::Up, [this](platform::Point p) { mc_up(p); });
  frameListener_ = stage.addEnterFrame([this] { mc_entr(); });
}

void Level7::dummyFun() {
  ClipPtr closeUp = m62_1_.lock();
  if (!closeUp) return;
  M62_con = platform::Clip::empty(game.stage, "line");
  M62_con->mouseEnabled = false;
  M62_con->mouseChildren = false;
  M62_con->glow = glow;
  closeUp->addChild(M62_con);
  M62_con->graphics().lineStyle(M62_LINE_WIDTH, M62_LINE_COLOUR, 1);
  M62_con->graphics().moveTo(M62_startX, M62_startY);
}

void Level7::drawSegment(platform::Clip& line, double toX, double toY) const {
  platform::Graphics& gr = line.graphics();
  gr.clear();
  gr.lineStyle(M62_LINE_WIDTH, M62_LINE_COLOUR, 1);
  gr.moveTo(M62_startX, M62_startY);
  gr.lineTo(toX, toY);
  line.glow = glow;
}

void Level7::mc_mov(platform::Point p) {
  // Every position the finger passes is kept until a frame has tested it, so that a quick stroke
  // crosses the stars it passes over even when it covers several in one frame.
  M62_trail.push_back(p);
  ClipPtr marker = dragclip();
  if (!marker || !M62_con) return;
  M62_endX = marker->x();
  M62_endY = marker->y();
  drawSegment(*M62_con, M62_endX, M62_endY);
}

void Level7::mc_entr() {
  ClipPtr closeUp = m62_1_.lock();
  if (!closeUp || !closeUp->onStage()) {
    // The star chart is no longer shown: nothing is drawn on a view that has gone.
    detachListeners();
    return;
  }
  ClipPtr marker = dragclip();
  if (!marker) return;
  // The marker follows the finger with its own origin on it.
  if (game.stage.dragged() != marker.get()) marker->startDrag(true);
  crossAlongTrail(*closeUp, *marker);
  platform::Point local = closeUp->globalToLocal(game.stage.pointer());
  marker->setPosition(local.x, local.y);
}

bool Level7::crossAlongTrail(platform::Clip& closeUp, platform::Clip& marker) {
  // The finger's way since the last test, in steps no longer than a star's hit area is narrow.
  constexpr double STEP = 8;
  std::vector<platform::Point> way = M62_trail;
  way.push_back(game.stage.pointer());
  platform::Point from = M62_probe;
  for (size_t w = 0; w < way.size(); ++w) {
    const platform::Point to = way[w];
    const double dx = to.x - from.x, dy = to.y - from.y;
    const int steps = std::max(1, int(std::ceil(std::hypot(dx, dy) / STEP)));
    for (int k = 1; k <= steps; ++k) {
      const platform::Point at{from.x + dx * k / steps, from.y + dy * k / steps};
      const platform::Point local = closeUp.globalToLocal(at);
      marker.setPosition(local.x, local.y);
      if (crossStar(marker)) {
        // At most one star a frame: the rest of the way waits for the next frame.
        M62_probe = at;
        M62_trail.assign(way.begin() + long(w), way.end() - 1);
        return true;
      }
    }
    from = to;
  }
  M62_probe = way.back();
  M62_trail.clear();
  return false;
}

bool Level7::crossStar(platform::Clip& marker) {
  // The first star not yet crossed whose hit area the marker overlaps.
  for (int i = 1; i <= M62_DOTS; ++i) {
    ClipPtr d = dot(i);
    if (!d || d->var("enab", 0) != 0) continue;
    ClipPtr hh = d->child("hh");
    if (!hh || !platform::overlapsBounds(*hh, marker)) continue;
    d->var("enab") = 1;
    M62_hitArr.push_back(int(d->var("num", i)));
    if (M62_con) {
      drawSegment(*M62_con, d->x(), d->y());
      M62_eArr.push_back(M62_con);
    }
    M62_startX = d->x();
    M62_startY = d->y();
    dummyFun();
    return true;
  }
  return false;
}

void Level7::mc_up(platform::Point) {
  // What the finger passed over since the last frame still counts, one star after another.
  ClipPtr closeUp = m62_1_.lock();
  ClipPtr marker = dragclip();
  if (closeUp && marker)
    while (crossAlongTrail(*closeUp, *marker)) {
    }
  checkFun();
}

void Level7::checkFun() {
  // Only the first ten stars count; fewer than nine crossed can never be right.
  int count = 0;
  if (M62_hitArr.size() >= 9)
    for (size_t k = 1; k <= 10; ++k)
      if (k - 1 < M62_hitArr.size() && M62_hitArr[k - 1] == M62_ptArr1[k]) ++count;

  if (count == 10 && isDone(133)) {
    detachListeners();
    EndFun();
    inputLock();
    std::weak_ptr<platform::Clip> weak = m62_1_;
    delay(300, [weak] {
      if (ClipPtr c = weak.lock(); c && c->onStage()) c->gotoAndPlay("a3");
    });
    return;
  }
  if (M62_con) M62_con->graphics().clear();
  removeLines();
  if (ClipPtr marker = dragclip()) marker->stopDrag();
  M62_hitArr.clear();
  M62_eArr.clear();
  M62_trail.clear();
  detachListeners();
  StartFun();
}

void Level7::EndFun() {
  if (M62_con) M62_con->graphics().clear();
  removeLines();
  if (ClipPtr marker = dragclip()) marker->stopDrag();
  M62_hitArr.clear();
  M62_eArr.clear();
}

void Level7::removeLines() {
  for (const ClipPtr& line : M62_eArr)
    if (line && line->parent()) line->parent()->removeChild(line.get());
  // The segment being drawn goes too, so that no empty line clip is left behind per attempt.
  if (M62_con && M62_con->parent()) M62_con->parent()->removeChild(M62_con.get());
}

void Level7::detachListeners() {
  platform::Stage& stage = game.stage;
  if (moveListener_) stage.removePointerListener(moveListener_);
  if (upListener_) stage.removePointerListener(upListener_);
  if (frameListener_) stage.removeEnterFrame(frameListener_);
  moveListener_ = upListener_ = frameListener_ = 0;
}

// ---------------------------------------------------------------- the vault door's buttons

Level7::ClipPtr Level7::button(int i) const {
  auto it = FRAME_SUB.find(67);
  return it != FRAME_SUB.end() && it->second ? need(it->second, "m" + std::to_string(i)) : nullptr;
}

void Level7::M67_SETUP() {
  auto it = FRAME_SUB.find(67);
  if (it == FRAME_SUB.end() || !it->second) return;
  it->second->gotoAndStop("a1");
  M67_ORDER_COUNT = 0;
  M67_CORRECT_COUNT = 0;
  for (int i = 1; i <= 6; ++i) {
    ClipPtr b = button(i);
    if (!b) continue;
    b->var("num") = i;
    b->var("pid") = 0;
    b->var("click") = 0;
    b->gotoAndStop("a1");
    b->gotoAndPlay("a2");
    b->buttonMode = true;
    b->onTap([this](const Tap& tap) { M67_NUM_ORDER_PUZZLE(tap); });
  }
  FRAME_SCRIPT_CALL_FUN();
}

void Level7::FRAME_SCRIPT_CALL_FUN() {
  for (int i = 1; i <= 6; ++i) {
    ClipPtr b = button(i);
    if (!b) continue;
    std::weak_ptr<platform::Clip> weak = b;
    b->addFrameScript("a2", [weak] {
      if (ClipPtr c = weak.lock(); c && c->var("click", 0) != 0) c->var("pid") = 1;
    });
    // A pressed button has sunk in: it stays down and the attempt is judged.
    b->addFrameScript("a4", [this, weak] {
      ClipPtr c = weak.lock();
      if (!c || c->var("pid", 0) != 1) return;
      c->gotoAndStop("a4");
      inputUnlock();
      M67_CHECK_FUN();
    });
  }
}

void Level7::M67_NUM_ORDER_PUZZLE(const Tap& tap) {
  if (!tap.currentTarget) return;
  ClipPtr b = tap.currentTarget->self();
  M67_ORDER_COUNT += 1;
  const bool inOrder = size_t(M67_ORDER_COUNT) < M67_ORDER_ARRAY.size() &&
                       M67_ORDER_ARRAY[size_t(M67_ORDER_COUNT)] == int(b->var("num", 0));
  if (inOrder && isDone(135)) {
    M67_CORRECT_COUNT += 1;
    b->var("click") = 1;
    b->gotoAndStop("a1");
    inputLock();
    b->gotoAndPlay("a2");
    b->buttonMode = false;
    b->clearTap();
    return;
  }
  // The attempt is lost: every button blinks again and can be pressed.
  M67_SETUP();
}

void Level7::M67_CHECK_FUN() {
  if (M67_ORDER_COUNT == 3 && M67_CORRECT_COUNT == 3 && isDone(135)) {
    M67_ORDER_COUNT = 0;
    M67_CORRECT_COUNT = 0;
    for (int i = 1; i <= 6; ++i)
      if (ClipPtr b = button(i)) {
        b->gotoAndStop("a1");
        b->buttonMode = false;
        b->clearTap();
      }
    inputLock();
    // The note has done its work; it stays taken.
    game.inventory->PANNAL_SPLICE_FUN(72, globe());
    std::weak_ptr<platform::Clip> door = FRAME_SUB[67];
    delay(300, [door] {
      if (ClipPtr c = door.lock(); c && c->onStage()) c->gotoAndPlay("a2");
    });
    return;
  }
  if (M67_ORDER_COUNT >= 3) M67_SETUP();
}

std::unique_ptr<LevelScript> makeLevel7(Game& game) { return std::make_unique<Level7>(game); }

// clang-format on

}  // namespace game
