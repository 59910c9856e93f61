// The level runner: starting the current level on the game page, the exit rules, the move to
// the next level, the end of the game, the home button and the inventory layout.
#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/Navigation.h"
#include "packages/Game_Process/ObjectTake.h"
#include "packages/Game_Process/ScrollClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

void GameClass::LEVEL_PLAY_FUN() {
  Globe1& globe = *game.globe;
  for (int L = 1; L <= 12; ++L) {
    if (globe.GLOBE_ARR[size_t(L)] == 0) {
      LEVEL_NUM = L;
      break;
    }
  }

  GAME_LEVEL_MC = need(GAMEMC, "MainGameMc");
  if (!GAME_LEVEL_MC) return;
  ClipPtr level = GAME_LEVEL_MC;
  if (ClipPtr inner = need(level, "InWind")) inner->gotoAndStop("empty");
  InventoryClass& inventory = *game.inventory;
  inventory.INV_GO_NUM = 0;
  inventory.INV_ID = 0;
  inventory.INV_PRESSED = false;
  // A nested view of the last time is gone with its clips: the first down or close tap must not
  // back out of it.
  ZoomShots& zoom = *game.zoomShots;
  zoom.DOWNPARENT_CLIP = zoom.CDOWNPARENT_CLIP = nullptr;
  zoom.DOWNPARENT_PRESSED = zoom.CDOWNPARENT_PRESSED = false;

  BtnMcArray = {nullptr, need(level, "RightBtn"), need(level, "LeftBtn"), need(level, "UpBtn"), need(level, "DownBtn")};
  for (const char* panel : {"INT_PAL", "WALK_PAL", "MENU_PAL", "MSG_PAL"}) {
    if (ClipPtr p = need(GAMEMC, panel)) p->setVisible(false);
  }
  level->gotoAndStop(LEVEL_NUM);
  wireButton(need(GAMEMC, "HOMEBTN"), &GameClass::HOMEBTN_Fun);
  GAME_LEVEL_MC_ZOOMCLIP = need(level, "Clip" + std::to_string(LEVEL_NUM));
  wireButton(need(GAMEMC, "walk_btn"), &GameClass::WALK_FUN);
  wireButton(need(GAMEMC, "mute_btn"), &GameClass::MUTE_FUN);

  // Network changes are watched from the first level start for the rest of the app's life.
  if (!networkChanged_.connected())
    networkChanged_ = services().network.onChange([this] { onNetwork_ChangeHandler(); });
  if (ClipPtr noConnection = need(GAMEMC, "INT_PAL"))
    wireButton(need(noConnection, "INT_OK"), &GameClass::IN_PAL_OK_FUN);
  isConnectionOn();
  ADS_PAL_FUN();

  ClipPtr panel = need(level, "pannals");
  ClipPtr content = panel ? need(panel, "content") : nullptr;
  ClipPtr called = need(level, "called");
  int first = MIN_MAX_ARR[size_t(LEVEL_NUM)][0], last = MIN_MAX_ARR[size_t(LEVEL_NUM)][1];
  game.scroll->arr_Fun(panel, content, called);
  if (GAME_LEVEL_MC_ZOOMCLIP) game.zoomShots->ZOOM_CALL_FUN(GAME_LEVEL_MC_ZOOMCLIP, first, last, globe);
  game.inventory->INVENTORY_CLICK_FUN(panel, content, called, globe);
  game.navigation->NAVIGATION_FUN(level);

  GAME_MC_CHECK_FUN();
  ARRANGE_FUN();
}

void GameClass::GAME_MC_CHECK_FUN() {
  if (LEVEL_NUM < 1 || LEVEL_NUM > 12 || !GAME_LEVEL_MC || !GAME_LEVEL_MC_ZOOMCLIP) return;
  game.level(LEVEL_NUM).LEVEL_START_FUN(GAME_LEVEL_MC, GAME_LEVEL_MC_ZOOMCLIP, *game.globe);
}

// The exit rules: the flag values that must all be 1 before the right arrow moves on.
void GameClass::rebuildExitRules() {
  const Globe1& g = *game.globe;
  auto object = [&](int k) { return g.ObjectTakeArr[size_t(k)]; };
  auto process = [&](int k) { return g.HitProcessArr[size_t(k)]; };
  for (int n = 1; n <= 12; ++n) COMADD_ARR[size_t(n)] = 212 + n;
  COM_ARR = {
      {},
      {object(8)},
      {object(22)},
      {object(32), g.OBJECT32COUNT},  // counted apart: all four pieces must be held
      {object(46)},
      {object(55)},
      {object(68)},
      {object(73)},
      {object(85)},
      {process(226)},
      {object(96)},
      {object(104), object(102)},
      {process(224)},  // the game ends from the exit check; this mark is never set
  };
}

void GameClass::GAME_FIN_CHECK_FUN() {
  const int N = LEVEL_NUM;
  if (N < 1 || N > 12) return;
  rebuildExitRules();
  Globe1& globe = *game.globe;
  int mark = globe.HitProcessArr[size_t(COMADD_ARR[size_t(N)])];
  if (mark == 0 && globe.GLOBE_ARR[size_t(N)] == 0) {
    if (N != 12) {
      BtnVisibleArray[size_t(N)][1] = 1;
      globe.Btn_VisibleArray = BtnVisibleArray;  // one table again, whatever a load gave the state
      if (GAME_LEVEL_MC) game.navigation->NAVIGATION_FUN(GAME_LEVEL_MC);
    } else {
      FIN_LEV_FUN();
    }
  } else if (mark == 1) {
    BtnVisibleArray[size_t(N)][1] = 1;
    if (GAME_LEVEL_MC) game.navigation->NAVIGATION_FUN(GAME_LEVEL_MC);
    globe.Btn_VisibleArray = BtnVisibleArray;
  }
}

void GameClass::GAME_NEXT_FUN() {
  const int N = LEVEL_NUM;
  if (N < 1 || N > 12) return;
  rebuildExitRules();
  Globe1& globe = *game.globe;
  const std::vector<int>& row = COM_ARR[size_t(N)];
  int satisfied = 0;
  if (N == 3) {
    satisfied = globe.ObjectTakeArr[32] == 1 && globe.OBJECT32COUNT == 4 ? 2 : 0;
  } else {
    for (int v : row) satisfied += v == 1 ? 1 : 0;
  }
  if (satisfied == int(row.size()) && N < 12) {
    services().log.write("came" + std::to_string(N));
    globe.HitProcessArr[size_t(COMADD_ARR[size_t(N)])] = 1;
    globe.GLOBE_ARR[size_t(N)] = 1;
    globe.GLOBE_ARR[size_t(N + 1)] = 0;
    LEVEL_NUM = N + 1;
    LEVEL_PLAY_FUN();
    return;
  }
  // Not yet: a short message, with input locked so that no tap can queue behind it.
  DisabledFunc();
  if (ClipPtr msg = need(GAMEMC, "MSG_PAL")) msg->setVisible(true);
  after(1000, &GameClass::hideMessage);
}

void GameClass::hideMessage() {
  if (ClipPtr msg = screenChild("MSG_PAL")) msg->setVisible(false);
  EnabledFunc();
}

void GameClass::FIN_LEV_FUN() {
  WALK_CLICKED = MENU_CLICKED = gameInterPause = timedeactive = bg_mut = ef_mut = adStatus = false;
  WALKGO_ARR.fill(0);
  YES_CLICKED = NO_CLICKED = false;
  if (tInt) stage().clearTimer(tInt);
  if (gid) stage().clearTimer(gid);
  tInt = gid = 0;
  destroyAd();
  // A fresh table, all flags 0, no longer the state's: it keeps its own until the next exit check.
  BtnVisibleArray = ArrowTable::allHidden(Globe1::LEVEL_COUNT);
  GAMEMC->gotoAndStop("a7");
}

void GameClass::HOMEBTN_Fun(const Tap&) {
  if (tInt) stage().clearTimer(tInt);
  if (gid) stage().clearTimer(gid);
  tInt = gid = 0;
  save();
  GAMEMC->gotoAndStop("a2");
}

// The panel is the inventory's to lay out; the shell keeps the names its level runner uses.
void GameClass::ARRANGE_FUN() { game.inventory->arrangeWiredPanel(); }

void GameClass::RE_ORDER_FUN(int objectNumber) { game.inventory->parkSlot(objectNumber); }

}  // namespace game
