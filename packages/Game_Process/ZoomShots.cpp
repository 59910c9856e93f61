#include "packages/Game_Process/ZoomShots.h"

#include <string>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/Navigation.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

ZoomShots::ClipPtr ZoomShots::levelClip() const {
  // The level clip is the scene's parent.
  return ZoomMC && ZoomMC->parent() ? ZoomMC->parent()->self() : nullptr;
}

ZoomShots::ZoomShots(Game& g) : game(g), GLOBE_CLASS(*g.globe) {}

void ZoomShots::ZOOM_CALL_FUN(const ClipPtr& scene, int first, int last, Globe1&) {
  ZoomMC = scene;
  GC_MAXNUM = first;
  GC_MINNUM = last;
  if (!scene) return;
  Globe1& state = GLOBE_CLASS;
  auto zoom = [&](int K) { return scene->child("m" + std::to_string(K)); };
  // A zoom shot's timeline would otherwise run on from the room to the close-up.
  for (int K = first; K <= last; ++K)
    if (ClipPtr m = zoom(K)) m->stop();

  if (state.TopCount != 0) {
    // Open (or open when the game was left): show that close-up again, and nothing else is
    // clickable until it closes.
    MClip = zoom(state.TopCount);
    if (!MClip) {
      game.stage.reportError("scene '" + scene->name() + "' has no zoom shot m" + std::to_string(state.TopCount) +
                             " to reopen");
      state.TopCount = 0;
      state.IdNum = 0;
    } else {
      MClip->stop();
      scene->bringToFront(MClip.get());
      MClip->gotoAndStop(2);
      DOWNPRESSED = true;
      othersUnwired_ = true;
      game.navigation->NAVIGATION_FUN(levelClip());
      return;
    }
  }

  othersUnwired_ = false;
  for (int K = first; K <= last; ++K) wire(K);
}

void ZoomShots::wire(int K) {
  Globe1& state = GLOBE_CLASS;
  ClipPtr m = ZoomMC->child("m" + std::to_string(K));
  if (!m) {
    game.stage.reportError("scene '" + ZoomMC->name() + "' has no zoom shot m" + std::to_string(K));
    return;
  }
  m->var("pid") = K;
  m->var("ind") = ZoomMC->childIndex(m.get());  // its home in the stacking order
  m->stop();
  state.ZoomCheckFun(K);
  if (m->currentFrame() == 1 && state.CompleteArr[size_t(K)] == 0) {
    m->buttonMode = true;
    m->onTap([this](const platform::PointerEvent& e) { ZoomPressedFun(e); });
  } else {
    m->buttonMode = false;
    m->clearTap();
  }
}

void ZoomShots::ZoomPressedFun(const platform::PointerEvent& tap) {
  if (!tap.currentTarget || !ZoomMC) return;
  MClip = tap.currentTarget->self();
  MClip->clearTap();
  MClip->buttonMode = false;
  // On top, the close-up covers the other zoom shots, which keep their handlers out of reach.
  ZoomMC->bringToFront(MClip.get());
  DOWNPRESSED = true;
  GLOBE_CLASS.IdNum = int(MClip->var("ind", 0));
  GLOBE_CLASS.TopCount = int(MClip->var("pid", 0));
  MClip->gotoAndStop(2);
  game.navigation->NAVIGATION_FUN(levelClip());
}

void ZoomShots::putBack() {
  ZoomMC->setChildIndex(MClip.get(), GLOBE_CLASS.IdNum);
  DOWNPRESSED = false;
  GLOBE_CLASS.IdNum = 0;
  GLOBE_CLASS.TopCount = 0;
  MClip->gotoAndStop(1);
}

void ZoomShots::RESETFUN() {
  if (!MClip || !ZoomMC) return;  // nothing open
  // The level being played acts first, while the close-up is still open.
  const int level = game.shell->LEVEL_NUM;
  if (level >= 1 && level <= 12) game.level(level).beforeCloseUpCloses(ClipPtr(MClip));
  if (!MClip) return;  // a hook may have closed it already
  putBack();
  MClip = nullptr;
  game.inventory->RESET_FUN();
  game.inventory->RESET_GO_FUN();
  ZOOM_CALL_FUN(ZoomMC, GC_MAXNUM, GC_MINNUM, GLOBE_CLASS);
  game.navigation->NAVIGATION_FUN(levelClip());
}

void ZoomShots::FINRES_FUN() {
  if (!MClip || !ZoomMC) return;
  const int closed = GLOBE_CLASS.TopCount;
  putBack();
  if (ClipPtr level = levelClip())
    if (ClipPtr down = level->child("DownBtn")) down->setVisible(false);
  MClip = nullptr;
  // In uninterrupted play the other zoom shots kept their handlers under the close-up. One
  // reopened by a restart has none around it, and with the down button gone nothing would wire
  // them: wire them now, the one just closed still without a handler.
  if (othersUnwired_) {
    othersUnwired_ = false;
    for (int K = GC_MAXNUM; K <= GC_MINNUM; ++K)
      if (K != closed) wire(K);
  }
}

}  // namespace game
