// Start-up, the screens of the main clip and the device's lifecycle.
#include "packages/Main_Game/GameClass.h"

#include "packages/Game.h"
#include "packages/Game_Process/ObjectTake.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameSettings.h"
#include "platform/display/stage.h"

namespace game {

namespace {
constexpr std::array<std::array<int, 2>, 13> kZoomRanges = {{
    {0, 0},
    {1, 9},
    {11, 17},
    {20, 26},
    {29, 36},
    {39, 45},
    {47, 53},
    {59, 64},
    {68, 74},
    {75, 80},
    {84, 89},
    {92, 101},
    {104, 109},
}};
}  // namespace

GameClass::GameClass(Game& g)
    : game(g),
      MIN_MAX_ARR(kZoomRanges),
      bta(settings::kBannerUnitId),
      ita(settings::kInterstitialUnitId),
      android_app_id(settings::kVideoAdAppId),
      android_video_zone(settings::kVideoAdZoneId) {
  for (size_t n = 0; n < WALK_ARR.size(); ++n) WALK_ARR[n] = std::string(settings::kWalkthroughAddresses[n]);
  for (int n = 1; n <= 12; ++n) COMADD_ARR[size_t(n)] = 212 + n;
}

GameClass::~GameClass() {
  // Timers and clip handlers hold this object; none may outlive it on a stage that lives on.
  if (tInt) stage().clearTimer(tInt);
  if (gid) stage().clearTimer(gid);
  for (platform::TimerId id : delays_) stage().clearTimer(id);
  if (GAMEMC) {
    if (GAMEMC->parent()) GAMEMC->parent()->removeChild(GAMEMC.get());
    GAMEMC->dispose();
  }
}

std::string GameClass::mainSymbol(const platform::Library& library) {
  return library.root.empty() ? "GameClass" : library.root;
}

platform::Stage& GameClass::stage() { return game.stage; }
platform::Services& GameClass::services() { return game.services; }

void GameClass::start() {
  stage().handleEvent([&] {
    // Construction: the main clip never plays by itself; the shell stops it on a label.
    const std::string symbol = mainSymbol(stage().library());
    GAMEMC = stage().create(symbol, symbol);
    GAMEMC->stop();
    GAMEMC->setPosition(0, 0);
    stage().root().addChild(GAMEMC);
    init();  // it has joined the stage
  });
}

void GameClass::init() {
  // Exact-fit scaling anchored top-left is the front end's business: it stretches the 800 x 480
  // stage to the screen and maps touches back, so nothing is left to set here.
  BannerAdsSetup();
  RatingPromptSetup();
  VideoAdsSetup();
  GAME_START_FUN();
}

void GameClass::GAME_START_FUN() {
  GAMEMC->gotoAndStop("a1");
  BtnVisibleArray = game.globe->Btn_VisibleArray;  // from here on one table, not a copy
  bgSndObj = "bgSound";
  VideoAdRequestFun();
  preloadInterstitialAd();
  // The stage takes one touch point and turns press and release into plain taps already.
  platform::Lifecycle& device = services().lifecycle;
  stageActivated_ = device.onStageActivated([this] { onResume(); });
  // The game saves on the way to the background, and on a key, only on devices that report an
  // ARM processor: phones, which may end a backgrounded app without warning.
  if (device.processorArchitecture() == "ARM") {
    appActivated_ = device.onAppActivated([this] { handleActivate(); });
    appDeactivated_ = device.onAppDeactivated([this] { handleDeactivate(); });
    keyPressed_ = device.onKeyPressed([this](const platform::KeyPress& k) { handleKeys(k); });
  }
  GAMEMC->addFrameScript("a1", [this] { MAINLOADER_FUN(); });
  GAMEMC->addFrameScript("a2", [this] { PLAYPAGE_FUN(); });
  GAMEMC->addFrameScript("a3", [this] { INSTRUCTIONPAGE_FUN(); });
  GAMEMC->addFrameScript("a6", [this] { GAMEPAGE_FUN(); });
  GAMEMC->addFrameScript("a7", [this] { SCOREPAGE_FUN(); });
}

// ---- loader

void GameClass::MAINLOADER_FUN() {
  GAMEMC->gotoAndStop("a1");
  MAIN_LOADERMC = need(GAMEMC, "mainloadmc");
  if (!MAIN_LOADERMC) return;
  MAIN_LOADERMC->addFrameScript("a1", [this] { MAIN_LOADERMC_FUN1(); });
  MAIN_LOADERMC->addFrameScript("a2", [this] { MAIN_LOADERMC_FUN2(); });
  MAIN_LOADERMC->addFrameScript("a3", [this] { MAIN_LOADERMC_FUN3(); });
}

void GameClass::MAIN_LOADERMC_FUN1() {
  MAIN_LOADERMC->gotoAndStop("a1");
  MAIN_LOADERMC->gotoAndPlay("a2");
}

void GameClass::MAIN_LOADERMC_FUN2() { DisabledFunc(); }

void GameClass::MAIN_LOADERMC_FUN3() {
  EnabledFunc();
  MAIN_LOADERMC->gotoAndStop("a3");
  showPendingInterstitial();
  GAMEMC->gotoAndStop("a2");
}

// ---- play, instruction, game and score pages

void GameClass::PLAYPAGE_FUN() {
  GAMEMC->gotoAndStop("a2");
  ClipPtr play = need(GAMEMC, "play_btn");
  wireButton(play, &GameClass::MAIN_PLAY_FUN);
  Globe1& globe = *game.globe;
  bool resume = false;
  if (unsavedProgress_) {
    // The last save failed: the game in memory is newer than the record, and it goes on from here.
    resume = true;
  } else if (!globe.VORNAK.isEmpty()) {
    // A record that cannot be loaded is set aside by LOADFUN; the player gets a new game.
    resume = globe.LOADFUN().loaded();
  }
  if (play) play->gotoAndStop(resume ? 2 : 1);
  if (!resume) globe.timeCnt = 480;
  wireButton(need(GAMEMC, "rateBtn"), &GameClass::RATE_NOW_FUN);
}

void GameClass::MAIN_PLAY_FUN(const Tap&) {
  playSound("button");
  ClipPtr play = screenChild("play_btn");
  if (!play) return;
  if (play->currentFrame() == 1)
    GAMEMC->gotoAndStop("a3");
  else if (play->currentFrame() == 2)
    GAMEMC->gotoAndStop("a6");
}

void GameClass::INSTRUCTIONPAGE_FUN() {
  GAMEMC->gotoAndStop("a3");
  wireButton(need(GAMEMC, "next_btns"), &GameClass::MAIN_NEXT_FUN);
  wireButton(need(GAMEMC, "rateBtn"), &GameClass::RATE_NOW_FUN);
  wireButton(need(GAMEMC, "PpBtn"), &GameClass::MAIN_PP_FUN);
}

void GameClass::MAIN_NEXT_FUN(const Tap&) {
  playSound("button");
  GAMEMC->gotoAndStop("a6");
}

void GameClass::MAIN_PP_FUN(const Tap&) {
  playSound("button");
  openPage(settings::kPrivacyPolicyAddress);
}

void GameClass::GAMEPAGE_FUN() {
  GAMEMC->gotoAndStop("a6");
  initAds();
  if (gid) stage().clearTimer(gid);  // a second score ticker would double the rate
  gid = stage().setInterval(1000, [this] { gametimer(); });
  showSmartBanner();
  LEVEL_PLAY_FUN();
}

void GameClass::SCOREPAGE_FUN() {
  GAMEMC->gotoAndStop("a7");
  Globe1& globe = *game.globe;
  if (ClipPtr total = need(GAMEMC, "total_txt")) total->setText(std::to_string(globe.score));
  globe.RESET_FUN();
  unsavedProgress_ = false;  // the finished game is over, saved or not
  if (platform::StorageResult r = globe.VORNAK.clear(); !r) {
    services().log.write("save record not emptied: " + r.message);
  }
  stopAllSound();
  wireButton(need(GAMEMC, "rateBtn"), &GameClass::RATE_NOW_FUN);
  wireButton(need(GAMEMC, "again_btn"), &GameClass::AGAIN_FUN);
}

void GameClass::AGAIN_FUN(const Tap&) {
  playSound("button");
  GAMEMC->gotoAndStop("a2");
}

void GameClass::RATE_NOW_FUN(const Tap&) {
  playSound("button");
  showRatingsPageNow();
}

// ---- lifecycle

void GameClass::handleActivate() { services().lifecycle.requestKeepAwake(); }

void GameClass::handleDeactivate() {
  if (onScreen("a1") && MAIN_LOADERMC && MAIN_LOADERMC->currentFrame() >= 2) {
    OnLoaderComplete = true;
    MAIN_LOADERMC->stop();
  }
  if (onScreen("a6")) {
    if (ClipPtr ads = screenChild("ADS_PAL"); ads && ads->currentFrame() >= 2 && ads->currentFrame() <= 88) {
      adStatus = true;
      ads->stop();
    }
    stopAllSound();
    timedeactive = true;
    save();
  }
}

void GameClass::handleKeys(const platform::KeyPress&) {
  // The key is not consumed: the device's own action for it follows.
  if (onScreen("a6")) save();
}

void GameClass::onResume() {
  if (onScreen("a1") && OnLoaderComplete) {
    OnLoaderComplete = false;
    if (MAIN_LOADERMC) MAIN_LOADERMC->play();
  }
  if (onScreen("a6")) {
    if (adStatus) {
      adStatus = false;
      if (ClipPtr ads = screenChild("ADS_PAL")) ads->play();
    }
    if (hasWifi) gameInterPause = false;
    // With the no-connection panel up all sound stays off; the connection's return starts it.
    if (timedeactive && !WALK_CLICKED && !bg_mut && !gameInterPause) BgonFun();
  }
  timedeactive = false;
}

// ---- input lock

void GameClass::DisabledFunc() {
  if (!GAMEMC) return;
  GAMEMC->mouseEnabled = false;
  GAMEMC->mouseChildren = false;
}

void GameClass::EnabledFunc() {
  // A pick-up's flight keeps input locked to its end, whatever a refreshed scene unlocks on the way.
  if (!GAMEMC || game.objectTake->CollectNum != 0) return;
  GAMEMC->mouseEnabled = true;
  GAMEMC->mouseChildren = true;
}

// ---- helpers

bool GameClass::onScreen(const char* label) const { return GAMEMC && GAMEMC->currentLabel() == label; }

GameClass::ClipPtr GameClass::screenChild(const std::string& name) const {
  return GAMEMC ? GAMEMC->child(name) : nullptr;
}

GameClass::ClipPtr GameClass::need(const ClipPtr& parent, const std::string& name) {
  if (!parent) return nullptr;
  ClipPtr c = parent->child(name);
  if (!c) {
    stage().reportError("clip '" + parent->name() + "' at \"" + parent->currentLabel() + "\" has no child '" + name +
                        "'");
  }
  return c;
}

void GameClass::wireButton(const ClipPtr& button, void (GameClass::*handler)(const Tap&)) {
  if (!button) return;
  button->buttonMode = true;
  button->onTap([this, handler](const Tap& t) { (this->*handler)(t); });
}

void GameClass::save() {
  // Play goes on from memory when the device refuses the write; the old record stays whole.
  platform::StorageResult r = game.globe->SAVEFUN();
  unsavedProgress_ = !r;  // the next save tries again
  if (!r) services().log.write("save record not written: " + r.message);
}

void GameClass::after(double ms, void (GameClass::*fn)()) {
  auto id = std::make_shared<platform::TimerId>(0);
  *id = stage().setTimeout(ms, [this, fn, id] {
    delays_.erase(*id);
    (this->*fn)();
  });
  delays_.insert(*id);
}

}  // namespace game
