#pragma once
// The application shell: the main clip and everything around the levels. It starts the game,
// leads from screen to screen, reacts to the device's lifecycle, runs the current level, keeps
// the countdown and the score, plays the sounds, and talks to the network list, the
// advertisement services, the browser and the rating service.
//
// One GameClass lives in each Game; the other classes of the game reach its members through
// game.shell. Everything runs on the stage's one thread: taps, frame actions, timers and service
// events come one after another, so nothing here needs a lock. The stage must outlive the game.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "packages/Globe/ArrowTable.h"
#include "platform/display/clip.h"
#include "platform/services/services.h"
#include "platform/time/clock.h"

namespace game {

struct Game;

class GameClass {
 public:
  using ClipPtr = platform::ClipPtr;
  using Tap = platform::PointerEvent;

  explicit GameClass(Game& game);
  ~GameClass();
  GameClass(const GameClass&) = delete;
  GameClass& operator=(const GameClass&) = delete;

  Game& game;

  // Builds the main clip from the artwork's root symbol, puts it on the stage and runs the
  // start-up (init), which shows the loader. Call once, outside any stage.handleEvent().
  void start();
  // The symbol of the main clip: the artwork's root, GameClass when the artwork names none.
  static std::string mainSymbol(const platform::Library& library);

  // ---- start-up and screens ---------------------------------------------------------------

  ClipPtr GAMEMC;                 // the main clip; every screen child is reached through it
  ClipPtr MAIN_LOADERMC;          // the loader animation `mainloadmc`
  bool OnLoaderComplete = false;  // the loader is frozen because the app went to the background
  bool timedeactive = false;      // the app is in the background during the game page
  bool adStatus = false;          // ADS_PAL is frozen because the app went to the background

  void init();
  void GAME_START_FUN();
  void MAINLOADER_FUN();
  void MAIN_LOADERMC_FUN1();
  void MAIN_LOADERMC_FUN2();
  void MAIN_LOADERMC_FUN3();
  void PLAYPAGE_FUN();
  void INSTRUCTIONPAGE_FUN();
  void GAMEPAGE_FUN();
  void SCOREPAGE_FUN();

  void MAIN_PLAY_FUN(const Tap&);
  void MAIN_NEXT_FUN(const Tap&);
  void MAIN_PP_FUN(const Tap&);
  void AGAIN_FUN(const Tap&);
  void RATE_NOW_FUN(const Tap&);

  void handleActivate();
  void handleDeactivate();
  void handleKeys(const platform::KeyPress&);
  void onResume();

  // The input lock: one switch on the whole main clip, not a count. A single unlock ends any
  // number of earlier locks.
  void DisabledFunc();
  void EnabledFunc();

  // ---- level runner and progression -------------------------------------------------------

  int LEVEL_NUM = 0;                  // current level, 1..12 once the game page has opened
  ClipPtr GAME_LEVEL_MC;              // the level clip `MainGameMc`
  ClipPtr GAME_LEVEL_MC_ZOOMCLIP;     // the current scene `Clip<N>`
  std::array<ClipPtr, 5> BtnMcArray;  // 1..4: RightBtn, LeftBtn, UpBtn, DownBtn
  // The arrows the navigation shows: the state's Btn_VisibleArray from start-up on, one table
  // (a loaded record gives the state another until the next exit check shares this one again).
  ArrowTable BtnVisibleArray;
  std::array<std::array<int, 2>, 13> MIN_MAX_ARR;  // 1..12: first and last zoom number
  std::array<int, 13> COMADD_ARR{};                // 1..12: the process that marks it finished
  std::vector<std::vector<int>> COM_ARR;           // 1..12: the exit rule's flag values

  void LEVEL_PLAY_FUN();
  void GAME_MC_CHECK_FUN();
  void GAME_FIN_CHECK_FUN();
  void GAME_NEXT_FUN();
  void FIN_LEV_FUN();
  void HOMEBTN_Fun(const Tap&);
  void ARRANGE_FUN();
  void RE_ORDER_FUN(int objectNumber);

  // ---- countdown, score, sound and the menu panel ------------------------------------------

  platform::TimerId tInt = 0;  // the countdown ticker
  platform::TimerId gid = 0;   // the score ticker
  bool MENU_CLICKED = false;
  bool bg_mut = false;                         // music switched off in the menu
  bool ef_mut = false;                         // effect sounds switched off in the menu
  std::string bgSndObj;                        // the music's sound name, set at start-up
  platform::SoundChannel bgChannel = 0;        // the music as last started
  std::string subSoundClass, subSoundObj;      // the effect as last looked up
  platform::SoundChannel subSoundChannel = 0;  // and as last started

  void initAds();
  void timerFun();
  void gametimer();
  void playSound(const std::string& name);
  void BgonFun();
  void MUTE_FUN(const Tap&);
  void CLS_BTN_FUN(const Tap&);
  void bg_fun(const Tap&);
  void e_fun(const Tap&);

  // ---- connectivity, advertisements, walkthrough and rating -------------------------------

  bool hasWifi = false;
  bool gameInterPause = false;  // the no-connection panel is up
  std::optional<platform::NetworkInterfaceInfo> networkInterface;
  ClipPtr ADS_MC;
  bool RequestFilled = false;
  std::optional<platform::VideoAd> interstitialVideoAd;
  std::string zoneStr;
  std::string cur_app_id, cur_video_zone;
  platform::VideoAdOptions options;
  bool WALK_CLICKED = false;
  bool YES_CLICKED = false, NO_CLICKED = false;
  std::array<int, 13> WALKGO_ARR{};                      // 1..12: a video was watched for that walkthrough
  std::array<std::string, 13> WALK_ARR;                  // 1..12: the walkthrough pages
  const std::string bta, ita;                            // banner and interstitial unit ids
  const std::string android_app_id, android_video_zone;  // video-ad app and zone ids

  void BannerAdsSetup();
  void RatingPromptSetup();
  void VideoAdsSetup();
  void VideoAdRequestFun();
  void preloadInterstitialAd();
  void showPendingInterstitial();
  void showSmartBanner();
  void destroyAd();
  void isConnectionOn();
  void onNetwork_ChangeHandler();
  void IN_PAL_OK_FUN(const Tap&);
  void ADS_PAL_FUN();
  void WALK_FUN(const Tap&);
  void VID_YES_FUN(const Tap&);
  void VID_NO_FUN(const Tap&);
  void VIDEO_PLAY_FUN();
  void handleInterstitialEvent(const platform::VideoAdEvent& event);
  void onFailedReceiveAd(const platform::AdFailure& failure);
  void onReceiveAd(const platform::AdReceived& received);
  void onScreenPresented();
  void onScreenDismissed();
  void onLeaveApplication();
  void onInvoke(const platform::LaunchEvent&);
  void onDidRate();
  void onDeclinedToRate();
  void onWillNeverRate();
  void onRateDisplayed();
  void onRateNotDisplayed();
  void showRatingsPageNow();
  // One line to the developer log, behind the advertisement code's tag.
  void log(const std::string& message);

 private:
  platform::Stage& stage();
  platform::Services& services();
  // A child of the main clip on the screen shown now; null when the screen has no such child.
  ClipPtr screenChild(const std::string& name) const;
  // A child the artwork contract promises on the screen shown now: a missing one is reported.
  ClipPtr need(const ClipPtr& parent, const std::string& name);
  void wireButton(const ClipPtr& button, void (GameClass::*handler)(const Tap&));
  bool onScreen(const char* label) const;
  void save();
  void stopAllSound();
  void rebuildExitRules();
  void hideMessage();
  void closeWalkPanel();
  void openWalkthroughPage();
  // Opens a page in the device's browser; when it does not open, one log line, and the music
  // comes back as it would on the return from the browser, so the game is never left silent.
  void openPage(std::string_view address);
  // A one-shot delay that the destructor clears if it has not fired yet.
  void after(double ms, void (GameClass::*fn)());

  bool musicPlaying_ = false;
  bool unsavedProgress_ = false;  // the last save failed: memory holds a newer game than the record  // BgonFun keeps a
                                  // running music rather than adding a second loop
  std::set<platform::TimerId> delays_;
  platform::Subscription stageActivated_, appActivated_, appDeactivated_, keyPressed_, launched_;
  platform::Subscription networkChanged_;
  platform::Subscription adFailed_, adReceived_, adPresented_, adDismissed_, adLeft_;
  platform::Subscription videoEvents_;
  platform::Subscription rateChosen_, laterChosen_, neverChosen_, promptShown_, rateUnavailable_;
};

}  // namespace game
