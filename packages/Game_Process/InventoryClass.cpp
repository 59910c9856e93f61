/*
 * Runs the inventory panel: it turns a tap on a slot into a selection or an open examine view, and
 * lays the slots out from the list of held items in the state. INVENTORY_CLICK_FUN has to store
 * the panel clips first, since the slot lookups and the wired layout work on them. Selection lives
 * in PAN_PRESSED and PAN_ID, while the slot frames only mirror it, so the two are reset together.
 * Item numbers tie it all together: item K is the clip md followed by K.
 */
#include "packages/Game_Process/InventoryClass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "packages/Game.h"
#include "packages/Game_Process/ObjectTake.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

InventoryClass::InventoryClass(Game& g) : game(g), GLB_CLASS(*g.globe) {
  // Frame i of the inner window examines item INV_ARR[level][i].
  auto row = [](std::initializer_list<std::pair<int, int>> frames) {
    // Sixteen entries cover inner-window frames 1 to 15; a frame the level does not use stays 0,
    // meaning no item.
    std::vector<int> r(16, 0);
    for (auto [frame, item] : frames) r[size_t(frame)] = item;
    return r;
  };
  INV_ARR[1] = row({{1, 5}});
  INV_ARR[3] = row({{2, 22}, {3, 24}, {4, 36}, {5, 29}});
  INV_ARR[4] = row({{6, 40}, {7, 42}});
  INV_ARR[6] = row({{8, 55}, {9, 61}});
  INV_ARR[7] = row({{10, 72}, {11, 74}, {12, 71}});
  INV_ARR[9] = row({{13, 85}});
  INV_ARR[12] = row({{14, 108}, {15, 107}});
  for (int n : {2, 5, 8, 10, 11}) INV_ARR[size_t(n)] = row({});
}

int InventoryClass::examineFrameOf(int level, int K) const {
  // K of 0 is turned away first because 0 also marks unused frames and would match one of them. In
  // level 3, item 24 gives frame 3.
  if (level < 1 || level > 12 || K == 0) return 0;
  const std::vector<int>& r = INV_ARR[size_t(level)];
  for (size_t i = 1; i < r.size(); ++i)
    if (r[i] == K) return int(i);
  return 0;
}

int InventoryClass::examinedItemAt(int level, int frame) const {
  if (level < 1 || level > 12) return 0;
  const std::vector<int>& r = INV_ARR[size_t(level)];
  return frame >= 1 && size_t(frame) < r.size() ? r[size_t(frame)] : 0;
}

InventoryClass::ClipPtr InventoryClass::slot(int K) const {
  return CON_CLIP ? CON_CLIP->child("md" + std::to_string(K)) : nullptr;
}

InventoryClass::ClipPtr InventoryClass::innerWindow() const {
  // The inner window lies in the level clip next to the panel.
  if (PAN_CLIP && PAN_CLIP->parent()) return PAN_CLIP->parent()->child("InWind");
  return game.shell->GAME_LEVEL_MC ? game.shell->GAME_LEVEL_MC->child("InWind") : nullptr;
}

void InventoryClass::INVENTORY_CLICK_FUN(const ClipPtr& pannals, const ClipPtr& content, const ClipPtr& called,
                                         Globe1&) {
  PAN_CLIP = pannals;
  CON_CLIP = content;
  CAL_CLIP = called;
  if (!content) return;
  // Slots of items not held yet are wired too, so a later pick-up only has to move its slot into
  // place. The id stored here is what PAN_CLICK_FUN reads back.
  for (int K = 1; K <= GLB_CLASS.total; ++K) {
    ClipPtr s = slot(K);
    if (!s) continue;
    s->buttonMode = true;
    s->var("id") = K;
    s->onTap([this](const platform::PointerEvent& e) { PAN_CLICK_FUN(e); });
  }
}

platform::Clip* InventoryClass::nearestSlot(platform::Clip* hit, platform::Point stagePoint) const {
  if (!CON_CLIP) return hit;
  // Slot positions are relative to the content clip, so the tap is converted to the same
  // coordinates; this keeps the distances right when the content is scrolled.
  const platform::Point p = CON_CLIP->globalToLocal(stagePoint);
  auto distance = [&](const platform::Clip& c) { return std::hypot(c.x() - p.x, c.y() - p.y); };
  platform::Clip* best = hit;
  double bestDistance = distance(*hit);
  for (int K : GLB_CLASS.array) {
    ClipPtr c = slot(K);
    if (!c || !c->visible() || c.get() == hit) continue;
    // The strict comparison leaves a tie with the slot that was actually hit.
    if (double d = distance(*c); d < bestDistance) {
      best = c.get();
      bestDistance = d;
    }
  }
  return best;
}

void InventoryClass::PAN_CLICK_FUN(const platform::PointerEvent& tap) {
  platform::Clip* s = tap.currentTarget;
  if (!s) return;
  // Rows of slots sit closer than a fingertip is tall, so neighbouring rows' hit areas overlap a
  // little: a tap there goes to the slot whose centre is nearer, whichever lies on top.
  s = nearestSlot(s, tap.stage);
  const int K = int(s->var("id", 0));
  if (K == 0) return;
  ClipPtr window = innerWindow();
  const bool windowClosed = window && window->currentLabel() == "empty";
  const int level = game.shell->LEVEL_NUM;

  // An examine view can only be started while the inner window is closed. With one open, tapping
  // another examinable item selects it for use instead, and tapping the examined item itself does
  // nothing.
  if (windowClosed) {
    if (int frame = examineFrameOf(level, K)) {
      INV_PRESSED = true;
      INV_ID = K;
      INV_GO_NUM = frame;
    }
  }
  // One item is selected at most: a first tap selects, a second tap on the same slot deselects,
  // and a tap on another slot moves the selection there.
  if (!INV_PRESSED || K != INV_ID) {
    if (!PAN_PRESSED) {
      PAN_PRESSED = true;
      PAN_ID = K;
      s->gotoAndStop(2);
    } else if (PAN_ID == K) {
      PAN_PRESSED = false;
      PAN_ID = 0;
      s->gotoAndStop(1);
    } else {
      if (ClipPtr old = slot(PAN_ID)) old->gotoAndStop(1);
      PAN_ID = K;
      s->gotoAndStop(2);
    }
  } else if (windowClosed) {
    // The examined item is never selected for use: the view opens instead.
    RESET_FUN();
    RESET_GO_FUN();
    // For example, tapping item 24 in level 3 with the window at "empty" sets INV_GO_NUM to 3
    // above, and the window goes to frame 3 here.
    window->gotoAndStop(INV_GO_NUM);
    if (PAN_CLIP && PAN_CLIP->parent())
      if (ClipPtr close = PAN_CLIP->parent()->child("CloseBtn")) close->setVisible(true);
  }
}

void InventoryClass::RESET_FUN() {
  PAN_PRESSED = false;
  PAN_ID = 0;
}

void InventoryClass::RESET_GO_FUN() {
  if (!CON_CLIP) return;
  for (int K = 1; K <= GLB_CLASS.total; ++K)
    if (ClipPtr s = slot(K)) s->gotoAndStop(1);
}

// The place in the list decides the marker: with the list {24, 22}, md24 goes to nn0 and md22 to
// nn1. A slot or marker that is absent is reported and skipped, and the others are still placed.
void InventoryClass::layOutPanel(const ClipPtr& content, const Globe1& state, int countsOfLevel) {
  if (!content) return;
  RESET_FUN();  // every slot shows unselected from here on, so nothing may stay selected unseen
  auto missing = [&](const std::string& what) { game.stage.reportError("panel content has no " + what); };
  for (size_t i = 0; i < state.array.size(); ++i) {
    const std::string slotName = "md" + std::to_string(state.array[i]);
    ClipPtr s = content->child(slotName);
    ClipPtr marker = content->child("nn" + std::to_string(i));
    if (!s || !marker) {
      missing(s ? "marker nn" + std::to_string(i) : "slot " + slotName);
      continue;
    }
    s->setPosition(marker->x(), marker->y());
    s->gotoAndStop(1);
    s->setVisible(true);
    s->setAlpha(1);
  }
  // Without a level the counts are left as they are; funloop relies on this, since flightEnded has
  // just written the count itself.
  if (countsOfLevel < 1 || countsOfLevel > 12) return;
  for (int K : game.objectTake->SAMEOBJArr[size_t(countsOfLevel)]) {
    ClipPtr s = content->child("md" + std::to_string(K));
    if (!s) continue;
    ClipPtr count = s->child("stxt");
    if (!count) {
      missing("count stxt in slot md" + std::to_string(K));
      continue;
    }
    const int held = state.pieceCount(K);
    count->setVisible(held > 0);
    if (held > 0) count->setText(std::to_string(held));
  }
}

void InventoryClass::arrangeWiredPanel() {
  // The panel may be unwired or belong to a page no longer shown; then the change stays in the
  // state alone.
  if (CON_CLIP && CON_CLIP->onStage()) layOutPanel(CON_CLIP, GLB_CLASS, game.shell->LEVEL_NUM);
}

void InventoryClass::parkSlot(int objectNumber) {
  if (!CON_CLIP) return;
  ClipPtr s = slot(objectNumber);
  if (!s) {
    game.stage.reportError("panel content has no slot md" + std::to_string(objectNumber));
    return;
  }
  s->gotoAndStop(1);
  s->setPosition(-500, -100);  // outside the visible panel
}

void InventoryClass::PANNAL_SPLICE_FUN(int objectNumber, Globe1&) {
  std::vector<int>& list = GLB_CLASS.array;
  auto it = std::find(list.begin(), list.end(), objectNumber);
  if (it == list.end()) return;
  // The layout touches listed items only, so a slot dropped from the list would stay in view
  // unless it is parked here. After the erase, the new layout closes the gap: taking 22 out of {5,
  // 22, 24} moves md24 from nn2 to nn1.
  parkSlot(objectNumber);
  list.erase(it);
  arrangeWiredPanel();
}

}  // namespace game
