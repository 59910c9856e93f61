// Connectivity, the banner and interstitial advertisements, the video advertisements, the
// walkthrough offer and the rating prompt: everything the shell asks of the device's services.
#include "packages/Game.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"
#include "packages/Main_Game/GameSettings.h"
#include "platform/display/stage.h"

namespace game {

// Puts the settings' tag and a space in front, so a line reads "[ads] Leave Application.". The
// video events and openPage write to the log service directly instead.
void GameClass::log(const std::string& message) {
  services().log.write(std::string(settings::kAdLogTag) + " " + message);
}

// ---- connectivity

void GameClass::isConnectionOn() {
  // Works out hasWifi first, then brings the offline panel, the banner and the music into line
  // with it. It runs at each level start and on each network change, so it has to be harmless when
  // nothing has changed.
  platform::NetworkList& network = services().network;
  std::vector<platform::NetworkInterfaceInfo> list;
  if (network.offersList()) list = network.interfaces();
  // No list, or an empty one, keeps the previous answer.
  for (const platform::NetworkInterfaceInfo& i : list) {
    networkInterface = i;
    // One active interface is enough. For a list of inactive, active, inactive the loop ends at
    // the second entry with hasWifi true; when none is active, the last pass leaves it false.
    // networkInterface keeps the last entry looked at.
    if (i.active) {
      hasWifi = true;
      break;
    }
    hasWifi = false;
  }
  if (hasWifi) {
    if (ClipPtr panel = screenChild("INT_PAL")) panel->setVisible(false);
    // The offline branch below sets this flag. If it is still set, the connection has just come
    // back, so the old banner is removed and a new one follows after a delay of 50; otherwise the
    // banner is requested at once.
    if (gameInterPause) {
      gameInterPause = false;
      destroyAd();
      after(50, &GameClass::showSmartBanner);
    } else {
      showSmartBanner();
    }
    // Music must not start under the open walkthrough panel, while timedeactive is set or when the
    // player has muted it. BgonFun leaves a running music alone, so repeated checks do not stack
    // it.
    if (!WALK_CLICKED && !timedeactive && !bg_mut) BgonFun();
  } else {
    // While this is set, timerFun and gametimer return early and VIDEO_PLAY_FUN shows no video.
    gameInterPause = true;
    if (ClipPtr panel = screenChild("INT_PAL")) panel->setVisible(true);
    // Also clears musicPlaying_, without which BgonFun would not start the music again after
    // reconnecting.
    stopAllSound();
  }
}

void GameClass::onNetwork_ChangeHandler() { isConnectionOn(); }

void GameClass::IN_PAL_OK_FUN(const Tap&) { services().appExit.exitNow(); }

// ---- banner and interstitial

void GameClass::BannerAdsSetup() {
  platform::AdService& ads = services().ads;
  // Where advertisements are unsupported nothing is initialised and no handler is attached, so the
  // other methods check support for themselves.
  if (!ads.supported()) {
    log("Banner and interstitial advertisements are not supported on this platform.");
    return;
  }
  ads.initialise(bta);
  adFailed_ = ads.onFailedToReceive([this](const platform::AdFailure& f) { onFailedReceiveAd(f); });
  adReceived_ = ads.onReceived([this](const platform::AdReceived& r) { onReceiveAd(r); });
  adPresented_ = ads.onScreenPresented([this] { onScreenPresented(); });
  adDismissed_ = ads.onScreenDismissed([this] { onScreenDismissed(); });
  adLeft_ = ads.onLeftApplication([this] { onLeaveApplication(); });
}

// Returns without a word on unsupported devices, so callers such as isConnectionOn need no check
// of their own.
void GameClass::showSmartBanner() {
  platform::AdService& ads = services().ads;
  if (!ads.supported()) return;
  log("->display smart banner.");
  ads.showBanner(platform::BannerPlacement{platform::BannerKind::AdaptiveFullWidth, platform::BannerHorizontal::Centre,
                                           platform::BannerVertical::Bottom});
  log("Requested show smart banner.");
}

void GameClass::destroyAd() {
  platform::AdService& ads = services().ads;
  if (ads.supported()) ads.removeBanner();
  log("->ad destroyed");
}

void GameClass::preloadInterstitialAd() {
  log("Preoading interstitial..");
  // The returned error tests true when the load is refused. Hold only loads the advertisement;
  // showing it is left to showPendingInterstitial.
  if (platform::LoadError refused = services().ads.loadInterstitial(ita, platform::InterstitialMode::Hold)) {
    log("Can't load right now- did you wait for the old interstitial to finish?");
    return;
  }
  log("Waiting for interstitial to preload.");
}

void GameClass::showPendingInterstitial() {
  platform::AdService& ads = services().ads;
  if (!ads.supported()) return;
  // An interstitial that is not ready is skipped, not waited for: this break simply passes without
  // one.
  if (!ads.interstitialReady()) {
    log("The interstitial is not yet preloaded!");
    return;
  }
  log("Showing preloaded interstitial.");
  ads.showInterstitial();
}

void GameClass::onFailedReceiveAd(const platform::AdFailure& failure) {
  log("ERROR receiving ad, reason: '" + failure.reason + "'");
  // A failed interstitial is requested again at once on whatever page is showing; a failed banner
  // only on the game page "a6", after a delay.
  if (failure.interstitial) {
    preloadInterstitialAd();
  } else if (onScreen("a6")) {
    // Asked again and again while the game page shows, without a limit.
    destroyAd();
    after(50, &GameClass::showSmartBanner);
  }
}

void GameClass::onReceiveAd(const platform::AdReceived& r) {
  log("Received ad:" + std::string(r.interstitial ? "true" : "false") + ":" + std::to_string(r.width) + "x" +
      std::to_string(r.height));
}

void GameClass::onScreenPresented() { log("Screen Presented."); }

void GameClass::onScreenDismissed() {
  log("Screen Dismissed.");
  // The interstitial just closed is used up, so the next one is loaded now to be ready for a later
  // break.
  preloadInterstitialAd();
}

void GameClass::onLeaveApplication() { log("Leave Application."); }

// ---- the advertisement panel's break

void GameClass::ADS_PAL_FUN() {
  ADS_MC = need(GAMEMC, "ADS_PAL");
  if (!ADS_MC) return;
  platform::Clip* panel = ADS_MC.get();  // the actions live on the panel: no owning cycle
  // The panel rests on "a1" until something moves it. From "a2" the break runs in order: input is
  // locked, "a3" shows the interstitial, and "a4" unlocks input and returns to "a1".
  panel->addFrameScript("a1", [panel] { panel->gotoAndStop("a1"); });
  panel->addFrameScript("a2", [this] { DisabledFunc(); });
  panel->addFrameScript("a3", [this] { showPendingInterstitial(); });
  panel->addFrameScript("a4", [this, panel] {
    panel->gotoAndStop("a4");
    EnabledFunc();
    // Back to the idle label, which gametimer requires before it adds points again.
    panel->gotoAndStop("a1");
  });
}

// ---- video advertisements

void GameClass::VideoAdsSetup() {
  platform::VideoAdService& video = services().videoAds;
  options.consentRequired = true;
  options.consent = "0";
  if (!video.supported()) return;
  // Attached before configure, so that an event raised during configuration is not missed.
  videoEvents_ = video.onEvent([this](const platform::VideoAdEvent& e) { handleInterstitialEvent(e); });
  cur_app_id = android_app_id;
  cur_video_zone = android_video_zone;
  video.configure(options, cur_app_id, cur_video_zone);
}

void GameClass::VideoAdRequestFun() { services().videoAds.requestVideo(android_video_zone); }

void GameClass::handleInterstitialEvent(const platform::VideoAdEvent& e) {
  // Only an advertisement for our own zone is kept for showing. An event with neither a video nor
  // a zone leaves zoneStr as the previous event set it.
  if (e.video) {
    zoneStr = e.video->zoneId;
    if (zoneStr == android_video_zone) interstitialVideoAd = e.video;
  } else if (e.zoneId) {
    zoneStr = *e.zoneId;
  }
  platform::Log& out = services().log;  // these lines go out without the tag
  using Type = platform::VideoAdEventType;
  switch (e.type) {
    case Type::Clicked:
      out.write("Ad Clicked: " + zoneStr);
      break;
    case Type::Closed:
      out.write("Ad Closing: " + zoneStr);
      // Cleared before the new request: if the answer came during the call, clearing afterwards
      // would wipe out its RequestFilled.
      RequestFilled = false;
      VideoAdRequestFun();
      // The reward for watching. On level 3, WALKGO_ARR[3] goes from 0 to 1 and the page opens;
      // from then on a Yes on level 3 goes straight to the page.
      if (WALK_CLICKED && LEVEL_NUM >= 1 && LEVEL_NUM <= 12 && WALKGO_ARR[size_t(LEVEL_NUM)] == 0) {
        WALKGO_ARR[size_t(LEVEL_NUM)] = 1;
        // Must follow the test above, because it clears WALK_CLICKED, and come before the page
        // opens, because openPage restarts the music after a failure only when WALK_CLICKED is
        // false.
        closeWalkPanel();
        openWalkthroughPage();
      }
      break;
    case Type::Expiring:
      out.write("Ad Expiring: " + zoneStr);
      break;
    case Type::InAppPurchase:
      out.write("On IAP: " + zoneStr);
      break;
    case Type::LeftApp:
      out.write("Left App: " + zoneStr);
      break;
    case Type::Opened:
      out.write("Ad Opened: " + zoneStr);
      break;
    case Type::RequestFilled:
      // A filled request counts only when an advertisement is held, since VIDEO_PLAY_FUN needs one
      // to show.
      if (interstitialVideoAd) RequestFilled = true;
      break;
    case Type::RequestNotFilled:
      RequestFilled = false;
      VideoAdRequestFun();
      break;
  }
}

// ---- walkthrough panel

void GameClass::WALK_FUN(const Tap&) {
  playSound("button");
  // Stops the countdown and the score while the panel is open, and tells the closed event that the
  // video was watched for the walkthrough.
  WALK_CLICKED = true;
  stopAllSound();
  ClipPtr panel = need(GAMEMC, "WALK_PAL");
  if (!panel) return;
  panel->setVisible(true);
  wireButton(need(panel, "VID_YES"), &GameClass::VID_YES_FUN);
  wireButton(need(panel, "VID_NO"), &GameClass::VID_NO_FUN);
}

void GameClass::VID_YES_FUN(const Tap&) {
  playSound("button");
  // Yes and No only record the choice; VIDEO_PLAY_FUN acts on it.
  YES_CLICKED = true;
  VIDEO_PLAY_FUN();
}

void GameClass::VID_NO_FUN(const Tap&) {
  playSound("button");
  NO_CLICKED = true;
  VIDEO_PLAY_FUN();
}

void GameClass::VIDEO_PLAY_FUN() {
  if (LEVEL_NUM < 1 || LEVEL_NUM > 12) return;
  // 0 until a video has been watched for this level, then 1. On Yes, 0 with a filled request plays
  // the video, 0 without one opens the page directly, and 1 opens it without another video.
  const int watched = WALKGO_ARR[size_t(LEVEL_NUM)];
  if (YES_CLICKED) {
    YES_CLICKED = false;
    platform::VideoAdService& video = services().videoAds;
    if (video.supported() && watched == 0 && RequestFilled) {
      // The page opens when the video's closed event arrives; offline, the panel just stays.
      if (!gameInterPause && interstitialVideoAd) video.show(*interstitialVideoAd);
    } else if ((watched == 0 && WALK_CLICKED && !RequestFilled) || watched == 1) {
      closeWalkPanel();
      openWalkthroughPage();
    }
  } else if (NO_CLICKED) {
    // Clears NO_CLICKED too, so the choice does not linger. WALK_FUN stopped the music, hence the
    // restart below unless it is muted.
    closeWalkPanel();
    if (!bg_mut) BgonFun();
  }
}

void GameClass::closeWalkPanel() {
  YES_CLICKED = NO_CLICKED = false;
  if (ClipPtr panel = screenChild("WALK_PAL")) panel->setVisible(false);
  WALK_CLICKED = false;
}

void GameClass::openWalkthroughPage() {
  // The music stays off until something starts it again (coming back from the browser does).
  // The page opens at the room's first step not yet done.
  openPage(WALK_ARR[size_t(LEVEL_NUM)] + game.level(LEVEL_NUM).walkthroughFragment());
}

// The address is only a view, and openWalkthroughPage passes a temporary string, so it must not be
// kept after this call returns.
void GameClass::openPage(std::string_view address) {
  platform::PageOpened answer = services().browser.openInNewWindow(address);
  if (answer.opened) return;
  // substr cuts an address to 200 characters for the log and leaves a shorter one whole.
  services().log.write("Page not opened: " + std::string(address.substr(0, 200)) + ": " + answer.why);
  // The walkthrough panel stopped the music for a visit to the browser that is not happening.
  if (onScreen("a6") && !WALK_CLICKED && !bg_mut && !gameInterPause) BgonFun();
}

// ---- rating

void GameClass::RatingPromptSetup() {
  platform::RatingService& rating = services().rating;
  if (!rating.supported()) {
    log("Rating prompts are not supported on this platform.");
    return;
  }
  platform::RatingPrompt prompt;
  prompt.appId = std::string(settings::kRatingAppId);
  prompt.title = std::string(settings::kRatingTitle);
  prompt.message = std::string(settings::kRatingMessage);
  prompt.rateText = std::string(settings::kRatingRateText);
  prompt.laterText = std::string(settings::kRatingLaterText);
  prompt.neverText = std::string(settings::kRatingNeverText);
  prompt.daysUntilPrompt = settings::kRatingDaysUntilPrompt;
  prompt.launchesUntilPrompt = settings::kRatingLaunchesUntilPrompt;
  prompt.daysUntilReminder = settings::kRatingDaysUntilReminder;
  // The prompt is created with its texts and thresholds before any handler is attached. With 0
  // days and 3 launches in the settings, the launches are what delays the first prompt.
  rating.create(prompt);
  launched_ = services().lifecycle.onLaunched([this](const platform::LaunchEvent& e) { onInvoke(e); });
  rateChosen_ = rating.onRateChosen([this] { onDidRate(); });
  laterChosen_ = rating.onLaterChosen([this] { onDeclinedToRate(); });
  neverChosen_ = rating.onNeverChosen([this] { onWillNeverRate(); });
  rateUnavailable_ = rating.onNetworkUnavailable([this] { onRateNotDisplayed(); });
  promptShown_ = rating.onPromptShown([this] { onRateDisplayed(); });
  log("Rating prompt version " + rating.version());
}

// Passes each launch on to the rating service, whose prompt has a threshold counted in launches.
void GameClass::onInvoke(const platform::LaunchEvent&) { services().rating.appLaunched(); }
void GameClass::onDidRate() { log("User did rate!"); }
void GameClass::onDeclinedToRate() { log("user declined to rate."); }
void GameClass::onWillNeverRate() { log("user will never rate!"); }
void GameClass::onRateDisplayed() { log("Prompt is showing"); }
void GameClass::onRateNotDisplayed() { log("Prompt could not be shown (internet connection?)"); }

void GameClass::showRatingsPageNow() {
  log("Showing ratings page now...");
  platform::RatingService& rating = services().rating;
  if (rating.supported())
    rating.openRatingPageNow();
  else
    openPage(settings::kRatingPageAddress);  // no store service on this device: its web page
}

}  // namespace game
