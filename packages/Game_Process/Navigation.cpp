#include "packages/Game_Process/Navigation.h"

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

namespace {

// Backs out of the nested view that the down button (or, in the inner window, the close
// button) holds: "a1" rebuilds the close-up and its way in. False when none is held.
bool backOutOfNested(bool& pressed, platform::ClipPtr& held) {
  if (!pressed || !held) return false;
  platform::ClipPtr nested = held;
  held = nullptr;
  pressed = false;
  nested->gotoAndStop("a1");
  return true;
}

}  // namespace

void Navigation::NAVIGATION_FUN(const ClipPtr& levelClip) {
  NAV_MC = levelClip;
  if (!levelClip) return;
  GameClass& shell = *game.shell;
  // An open examine view keeps its close button whatever else changes under it (the down button
  // closing the close-up beneath, an exit check): without it the view could not be left.
  if (ClipPtr close = levelClip->child("CloseBtn")) close->setVisible(game.inventory->INV_PRESSED);
  auto button = [&](int i) -> ClipPtr {
    // The level runner's table, or the level clip's own child when none is built yet.
    static const char* const names[] = {"", "RightBtn", "LeftBtn", "UpBtn", "DownBtn"};
    ClipPtr b = shell.BtnMcArray[size_t(i)];
    return b ? b : levelClip->child(names[i]);
  };
  if (game.zoomShots->DOWNPRESSED) {
    for (int i = 1; i <= 3; ++i)
      if (ClipPtr b = button(i)) b->setVisible(false);
    if (ClipPtr down = button(4)) down->setVisible(true);
  } else {
    const int level = shell.LEVEL_NUM;
    for (int i = 1; i <= 4; ++i) {
      ClipPtr b = button(i);
      if (!b) continue;
      bool shown = level >= 1 && size_t(level) < shell.BtnVisibleArray.size() &&
                   size_t(i) < shell.BtnVisibleArray[size_t(level)].size() &&
                   shell.BtnVisibleArray[size_t(level)][size_t(i)] == 1;
      b->setVisible(shown);
    }
  }
  using Handler = void (Navigation::*)(const platform::PointerEvent&);
  auto wire = [&](const ClipPtr& b, Handler h) {
    if (!b) return;
    b->buttonMode = true;
    b->onTap([this, h](const platform::PointerEvent& e) { (this->*h)(e); });
  };
  wire(button(1), &Navigation::RightBtnFun);
  wire(button(2), &Navigation::LeftBtnFun);
  wire(button(3), &Navigation::UpBtnFun);
  wire(button(4), &Navigation::DownBtnFun);
  wire(levelClip->child("CloseBtn"), &Navigation::CloseBtnFun);
}

void Navigation::RightBtnFun(const platform::PointerEvent&) { game.shell->GAME_NEXT_FUN(); }
void Navigation::LeftBtnFun(const platform::PointerEvent&) {}
void Navigation::UpBtnFun(const platform::PointerEvent&) {}

void Navigation::DownBtnFun(const platform::PointerEvent&) {
  ZoomShots& zoom = *game.zoomShots;
  if (!backOutOfNested(zoom.DOWNPARENT_PRESSED, zoom.DOWNPARENT_CLIP)) zoom.RESETFUN();
}

void Navigation::CloseBtnFun(const platform::PointerEvent&) { BTN_CLOSE_FUN(); }

void Navigation::BTN_CLOSE_FUN() {
  ZoomShots& zoom = *game.zoomShots;
  if (backOutOfNested(zoom.CDOWNPARENT_PRESSED, zoom.CDOWNPARENT_CLIP)) return;
  InventoryClass& inv = *game.inventory;
  inv.INV_GO_NUM = 0;
  inv.INV_ID = 0;
  inv.INV_PRESSED = false;
  ClipPtr level = NAV_MC ? NAV_MC : game.shell->GAME_LEVEL_MC;
  if (level) {
    if (ClipPtr close = level->child("CloseBtn")) close->setVisible(false);
    if (ClipPtr window = level->child("InWind")) window->gotoAndStop("empty");
  }
  game.shell->GAME_MC_CHECK_FUN();
}

}  // namespace game
