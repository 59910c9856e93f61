/*
 * Moves the panel content one page per arrow tap with a half-second tween. Each scroll clears the
 * selection, locks input, and on landing unlocks it and runs arr_Fun again to wire the arrows for
 * the new position.
 */
#include "packages/Game_Process/ScrollClass.h"

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

ScrollClass::~ScrollClass() {
  if (ContentClip) game.stage.tweens().killTweensOf(ContentClip.get());
}

void ScrollClass::arr_Fun(const ClipPtr& pannals, const ClipPtr& content, const ClipPtr& called) {
  PannalsClip = pannals;
  ContentClip = content;
  CalledClip = called;
  if (!pannals || !content) return;
  // onTap keeps one handler, so wiring at every level start and after every scroll is safe.
  if (content->y() > LAST_STEP_FROM)
    if (ClipPtr up = pannals->child("Up_Arr")) {
      up->buttonMode = true;
      up->onTap([this](const platform::PointerEvent& e) { UpArrFun(e); });
    }
  if (content->y() <= 0)
    if (ClipPtr down = pannals->child("Down_Arr")) {
      down->buttonMode = true;
      down->onTap([this](const platform::PointerEvent& e) { DownArrFun(e); });
    }
}

void ScrollClass::UpArrFun(const platform::PointerEvent&) {
  game.inventory->RESET_FUN();
  game.inventory->RESET_GO_FUN();
  // Checked again here because arr_Fun adds handlers but does not remove them. From -2340 a step
  // is allowed and ends at -2730, where the next one is refused.
  if (ContentClip && ContentClip->y() > LAST_STEP_FROM) scrollBy(-PAGE);
}

void ScrollClass::DownArrFun(const platform::PointerEvent&) {
  game.inventory->RESET_FUN();
  game.inventory->RESET_GO_FUN();
  if (ContentClip && ContentClip->y() < 0) scrollBy(PAGE);
}

void ScrollClass::scrollBy(double dy) {
  // The target is worked out from the current position, so a second tap in mid-scroll would leave
  // the content between pages.
  game.shell->DisabledFunc();
  platform::TweenOptions tween;
  tween.seconds = 0.5;
  tween.y = ContentClip->y() + dy;
  tween.onComplete = [this] {
    game.shell->EnabledFunc();
    arr_Fun(PannalsClip, ContentClip, CalledClip);
  };
  game.stage.tweens().to(ContentClip, tween);
}

}  // namespace game
