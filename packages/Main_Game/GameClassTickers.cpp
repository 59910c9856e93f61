// The countdown and score tickers, the sounds, and the menu panel with its switches.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

namespace {
constexpr int kMusicLoops = 2147483647;  // endless in practice
constexpr double kCountdownStart = 480;

// A number as a player reads it: whole numbers without a fraction.
std::string decimal(double v) {
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}
}  // namespace

void GameClass::initAds() {
  if (tInt) stage().clearTimer(tInt);
  tInt = stage().setInterval(1000, [this] { timerFun(); });
}

void GameClass::timerFun() {
  if (!onScreen("a6") || timedeactive || gameInterPause || WALK_CLICKED || MENU_CLICKED) return;
  Globe1& globe = *game.globe;
  globe.timeCnt -= 1;
  if (globe.timeCnt <= 0) {
    // Running out only starts the countdown over; the next tick comes a full second later.
    globe.timeCnt = kCountdownStart;
    initAds();
  }
  if (ClipPtr text = screenChild("TimeTxt")) text->setText(decimal(globe.timeCnt));
}

void GameClass::gametimer() {
  if (!onScreen("a6") || timedeactive || gameInterPause || WALK_CLICKED || MENU_CLICKED) return;
  Globe1& globe = *game.globe;
  // No points while an advertisement break runs (the panel has left its idle label).
  ClipPtr ads = screenChild("ADS_PAL");
  if (ads && ads->currentLabel() == "a1") globe.score = std::min(globe.score, Globe1::SCORE_MAX - 7) + 7;
  if (ClipPtr text = screenChild("ScoreTxt")) text->setText(std::to_string(globe.score));
}

void GameClass::playSound(const std::string& name) {
  if (ef_mut) return;
  subSoundClass = name;
  subSoundObj = name;
  subSoundChannel = services().sound.play(name);
}

void GameClass::BgonFun() {
  // Called from several places without knowing whether the music plays; a running music is
  // kept rather than started a second time on top of itself.
  if (!musicPlaying_) {
    bgChannel = services().sound.play(bgSndObj, kMusicLoops);
    musicPlaying_ = bgChannel != 0;
  }
  if (ClipPtr music = GAMEMC ? GAMEMC->find("MENU_PAL/bg_snd") : nullptr) music->gotoAndStop(1);
}

void GameClass::stopAllSound() {
  services().sound.stopAll();
  musicPlaying_ = false;
}

// ---- menu panel

void GameClass::MUTE_FUN(const Tap&) {
  playSound("button");
  ClipPtr menu = need(GAMEMC, "MENU_PAL");
  if (!menu) return;
  menu->setVisible(true);
  MENU_CLICKED = true;
  wireButton(need(menu, "CLS_BTN"), &GameClass::CLS_BTN_FUN);
  if (ClipPtr rate = need(menu, "rateBtn")) {
    // This one reacts as soon as the pointer goes down.
    rate->buttonMode = true;
    rate->onPress([this](const Tap& t) { RATE_NOW_FUN(t); });
  }
  ClipPtr music = need(menu, "bg_snd");
  ClipPtr effects = need(menu, "e_snd");
  wireButton(music, &GameClass::bg_fun);
  wireButton(effects, &GameClass::e_fun);
  if (music) music->gotoAndStop(bg_mut ? 2 : 1);
  if (effects) effects->gotoAndStop(ef_mut ? 2 : 1);
}

void GameClass::CLS_BTN_FUN(const Tap&) {
  playSound("button");
  if (ClipPtr menu = screenChild("MENU_PAL")) menu->setVisible(false);
  MENU_CLICKED = false;
}

void GameClass::bg_fun(const Tap&) {
  ClipPtr music = GAMEMC->find("MENU_PAL/bg_snd");
  if (!bg_mut) {
    bg_mut = true;
    stopAllSound();
    if (music) music->gotoAndStop(2);
  } else {
    bg_mut = false;
    if (music) music->gotoAndStop(1);
    BgonFun();
  }
}

void GameClass::e_fun(const Tap&) {
  ef_mut = !ef_mut;
  if (ClipPtr effects = GAMEMC->find("MENU_PAL/e_snd")) effects->gotoAndStop(ef_mut ? 2 : 1);
}

}  // namespace game
