/*
 * Runs a puzzle in which two neighbouring tiles trade faces until every tile shows one of its
 * accepted frames. Setup must run first: it stores each tile's home position and number on the
 * clip and wires the taps. The first tap picks a tile; the second either drops the choice or locks
 * input and starts two tweens. A delayed call then exchanges the frames, puts both clips back home
 * and counts the matches. Tile numbers therefore stay with their places, and just the frames
 * travel.
 */
#include "packages/Level_Class/SwapPuzzle.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "platform/display/stage.h"

namespace game {

SwapPuzzle::SwapPuzzle(LevelScript& level, Table table) : level_(level), table_(std::move(table)) {
  // Later loops index both lists up to the tile count, so a short list must be refused here.
  if (int(table_.startFrames.size()) != table_.tiles || int(table_.answer.size()) != table_.tiles)
    throw std::invalid_argument("swap puzzle: start faces and answer need one entry per tile");
  // The filler at index 0 lets tile number i index both arrays directly.
  FRMARRAY.push_back(0);
  FRMARRAY.insert(FRMARRAY.end(), table_.startFrames.begin(), table_.startFrames.end());
  FINARRAY.push_back({});
  FINARRAY.insert(FINARRAY.end(), table_.answer.begin(), table_.answer.end());
}

platform::ClipPtr SwapPuzzle::tile(int i) const {
  platform::ClipPtr clip = clip_.lock();
  return clip ? level_.need(clip, "m" + std::to_string(i)) : nullptr;
}

platform::Glow SwapPuzzle::highlightGlow(double blur) {
  platform::Glow g;
  g.color = GLOW_COLOUR;
  g.alpha = 1;
  g.blurX = g.blurY = blur;
  g.quality = 2;  // medium
  return g;
}

void SwapPuzzle::highlight(platform::Clip& c, bool on) const {
  if (on)
    c.glow = highlightGlow(table_.blur);
  else
    c.glow.reset();
}

void SwapPuzzle::clearChoice() {
  FIRSTCLIP.reset();
  SECONDCLIP.reset();
}

bool SwapPuzzle::adjacent(int a, int b) const {
  if (!table_.neighbours.empty()) {
    // A clip without a stored number reads as 0 and is refused here, before the subtraction below.
    if (a < 1 || size_t(a) > table_.neighbours.size()) return false;
    // Just the first tile's row is searched, so a pair that may be tapped in either order must be
    // listed in both rows.
    const std::vector<int>& n = table_.neighbours[size_t(a - 1)];
    return std::find(n.begin(), n.end(), b) != n.end();
  }
  const int d = std::abs(a - b);
  // With gridWidth 3, tile 2 accepts 1, 3 and 5. The check for a positive width keeps the default
  // 0 from matching a tile with itself.
  return d == 1 || (table_.gridWidth > 0 && d == table_.gridWidth);
}

void SwapPuzzle::setup(const script::Scope& scope) {
  clip_ = scope.clip;
  // A choice made before the view was left belongs to tiles that are gone.
  clearChoice();
  CORRECTCOUNT = 0;
  for (int i = 1; i <= table_.tiles; ++i) {
    platform::ClipPtr t = tile(i);
    if (!t) continue;
    t->var("dx") = t->x();
    t->var("dy") = t->y();
    t->var("num") = i;
    t->gotoAndStop(FRMARRAY[size_t(i)]);
    t->var("FID") = t->currentFrame();
    highlight(*t, false);
    t->buttonMode = true;
    t->onTap([this](const platform::PointerEvent& e) { SWAP_CLICK_FUN(e); });
  }
}

void SwapPuzzle::SWAP_CLICK_FUN(const platform::PointerEvent& tap) {
  if (!tap.currentTarget) return;
  platform::ClipPtr t = tap.currentTarget->self();
  t->var("FID") = t->currentFrame();
  highlight(*t, true);
  // The choice is held weakly, so if the first tile has since been destroyed, this tap starts a
  // new choice.
  platform::ClipPtr first = FIRSTCLIP.lock();
  if (!first) {
    FIRSTCLIP = t;
    return;
  }
  SECONDCLIP = t;
  platform::ClipPtr second = t;
  if (!adjacent(int(first->var("num", 0)), int(second->var("num", 0)))) {
    // Not neighbours, or the same tile twice: the choice is dropped.
    highlight(*first, false);
    highlight(*second, false);
    clearChoice();
    return;
  }
  // Input stays locked during the move, so that no third tap can change the pair before
  // OnCOMPLETESWAP reads it.
  level_.inputLock();
  platform::TweenOptions a, b;
  a.seconds = b.seconds = MOVE_SECONDS;
  a.x = second->var("dx", 0);
  a.y = second->var("dy", 0);
  b.x = first->var("dx", 0);
  b.y = first->var("dy", 0);
  level_.game.stage.tweens().to(first, a);
  level_.game.stage.tweens().to(second, b);
  level_.delay(COMPLETE_AFTER_MS, [this] { OnCOMPLETESWAP(); });
}

void SwapPuzzle::OnCOMPLETESWAP() {
  platform::ClipPtr first = FIRSTCLIP.lock(), second = SECONDCLIP.lock();
  clearChoice();
  if (!first || !second || !first->onStage() || !second->onStage()) {
    level_.inputUnlock();
    return;
  }
  const int firstFace = int(first->var("FID", 1)), secondFace = int(second->var("FID", 1));
  // If tile 1 shows face 4 and tile 2 face 7, tile 1 now shows 7 and tile 2 shows 4. With both
  // clips sent home below, the picture matches the end of the move.
  first->gotoAndStop(secondFace);
  second->gotoAndStop(firstFace);
  first->var("FID") = first->currentFrame();
  second->var("FID") = second->currentFrame();
  for (platform::Clip* c : {first.get(), second.get()}) {
    // Tweens step on frames, so the move may still have its last step due after this delay;
    // left running, it would carry the tile back onto its neighbour's place.
    level_.game.stage.tweens().killTweensOf(c);
    c->setPosition(c->var("dx", 0), c->var("dy", 0));
    highlight(*c, false);
  }
  CORRECTCOUNT = 0;
  for (int i = 1; i <= table_.tiles; ++i) {
    platform::ClipPtr t = tile(i);
    const std::vector<int>& ok = FINARRAY[size_t(i)];
    // A missing tile is not counted, so the total then stays short of the tile count.
    if (t && std::find(ok.begin(), ok.end(), t->currentFrame()) != ok.end()) ++CORRECTCOUNT;
  }
  const bool guardDone = table_.guard == 0 || level_.isDone(table_.guard);
  if (CORRECTCOUNT == table_.tiles && guardDone) {
    CORRECTCOUNT = 0;
    for (int i = 1; i <= table_.tiles; ++i)
      if (platform::ClipPtr t = tile(i)) {
        t->buttonMode = false;
        t->clearTap();
      }
    if (table_.process) level_.globe().HitProcessArr[size_t(table_.process)] = 1;
    level_.inputLock();
    std::weak_ptr<platform::Clip> weak = clip_;
    // The callback holds a weak clip and its own copy of the label, so it needs nothing from this
    // object when it fires.
    level_.delay(300, [weak, label = table_.solved] {
      if (platform::ClipPtr c = weak.lock(); c && c->onStage()) c->gotoAndPlay(label);
    });
  } else {
    level_.inputUnlock();
    CORRECTCOUNT = 0;
  }
}

script::Needs SwapPuzzle::needs() const {
  script::Needs n;
  n.labels.push_back(table_.solved);
  for (int i = 1; i <= table_.tiles; ++i) {
    int frames = FRMARRAY[size_t(i)];
    // With start faces 1, 2, 3 and accepted face 5 for tile 1, m1 needs 5 frames and the others at
    // least 3.
    for (int f : FINARRAY[size_t(i)]) frames = std::max(frames, f);
    // Any tile may come to show any other tile's face.
    for (int j = 1; j <= table_.tiles; ++j) frames = std::max(frames, FRMARRAY[size_t(j)]);
    n.parts.push_back({"m" + std::to_string(i), frames});
  }
  return n;
}

}  // namespace game
