// Start-up and the way through the screens: loader, play page faces, instruction page, game page,
// score page, and a damaged save record.
#include <algorithm>

#include "tests/unit/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Matches whole entries only; part of a line isn't enough.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Checks the loader at its start and after one second, then lets finishLoader() add 2.5 seconds,
// by which time it must have handed over to the play page.
TEST_F(ShellTest, FirstStartShowsTheLoaderLockedThenTheNewGameFace) {
  launch();
  EXPECT_EQ(screen(), "a1");
  EXPECT_TRUE(locked()) << "the loader runs with input locked";
  wait(1000);
  EXPECT_EQ(screen(), "a1");
  EXPECT_TRUE(locked());
  EXPECT_GE(find("mainloadmc")->currentFrame(), 2);

  finishLoader();
  EXPECT_EQ(screen(), "a2");
  EXPECT_FALSE(locked());
  // Frame 1 of play_btn is the new game face and frame 2 the continue face. The other tests read
  // the same frame to learn which one is offered.
  EXPECT_EQ(find("play_btn")->currentFrame(), 1);
  EXPECT_EQ(globe().timeCnt, 480);
  // The stage collects errors instead of failing the test, so they have to be turned into failures
  // here.
  for (const std::string& e : stage.errors()) ADD_FAILURE() << e;
}

// What must be in place straight after launch() is checked before the loader has finished. The
// interstitial loaded at that point is the one shown when the loader ends.
TEST_F(ShellTest, StartUpSetsUpTheServicesAndShowsThePreloadedInterstitialAfterTheLoader) {
  launch();
  EXPECT_EQ(services.ads.initialisedWith(), shell().bta);
  EXPECT_TRUE(services.rating.created());
  EXPECT_EQ(services.rating.prompt().title, "Rate This App");
  EXPECT_EQ(services.rating.prompt().launchesUntilPrompt, 3);
  EXPECT_TRUE(services.videoAds.configured());
  EXPECT_TRUE(services.videoAds.options().consentRequired);
  EXPECT_EQ(services.videoAds.options().consent, "0");
  EXPECT_TRUE(contains(services.videoAds.calls(), "request " + shell().android_video_zone));
  EXPECT_TRUE(contains(services.ads.calls(), "load interstitial " + shell().ita + " hold"));
  EXPECT_TRUE(shell().RequestFilled);

  finishLoader();
  EXPECT_TRUE(services.log.contains("[ads] Showing preloaded interstitial."));
  EXPECT_TRUE(contains(services.ads.calls(), "show interstitial"));
  // Its dismissal loads the next one.
  EXPECT_TRUE(services.log.contains("[ads] Screen Dismissed."));
  // One load comes from start-up and one from the dismissal. A third would mean that a single
  // dismissal had been handled twice.
  EXPECT_EQ(std::count(services.ads.calls().begin(), services.ads.calls().end(),
                       "load interstitial " + shell().ita + " hold"),
            2);
}

TEST_F(ShellTest, NoInterstitialReadyAtTheLoaderEndStillOpensThePlayPage) {
  // The load is never answered, so nothing is ready when the loader ends. The game must log that
  // and move on instead of waiting for it.
  services.ads.setInterstitialAnswer(platform::HeadlessAdService::Answer::Wait);
  launchToPlayPage();
  EXPECT_TRUE(services.log.contains("[ads] The interstitial is not yet preloaded!"));
  EXPECT_FALSE(contains(services.ads.calls(), "show interstitial"));
}

TEST_F(ShellTest, NewGameFaceLeadsThroughTheInstructionPage) {
  launchToPlayPage();
  tap("play_btn");
  EXPECT_EQ(screen(), "a3");
  EXPECT_EQ(services.sound.plays("button"), 1);
  tap("PpBtn");
  ASSERT_EQ(services.browser.opened().size(), 1u);
  EXPECT_EQ(services.browser.opened()[0], "docs/privacy.html");
  tap("next_btns");
  EXPECT_EQ(screen(), "a6");
  EXPECT_EQ(shell().LEVEL_NUM, 1);
  EXPECT_EQ(main()->find("MainGameMc")->currentFrame(), 1);
  // Compares the clip pointers: the shell has to hold the Clip1 that is on the stage now, not
  // merely one of the same name.
  EXPECT_EQ(shell().GAME_LEVEL_MC_ZOOMCLIP, main()->find("MainGameMc/Clip1"));
  for (const std::string& e : stage.errors()) ADD_FAILURE() << e;
}

// The record is written before the launch, because the play page reads it on arrival. Level 1 is
// stored as done (1) and level 2 as open (0), so the game must continue at level 2, on frame 2 of
// MainGameMc.
TEST_F(ShellTest, ContinueFaceGoesStraightToTheGamePage) {
  storeGame([](game::Globe1& g) {
    g.GLOBE_ARR[1] = 1;
    g.GLOBE_ARR[2] = 0;
    g.score = 700;
    g.timeCnt = 123;
    g.array = {13};
  });
  launchToPlayPage();
  EXPECT_EQ(find("play_btn")->currentFrame(), 2);
  EXPECT_EQ(globe().score, 700) << "the play page loads the record";
  tap("play_btn");
  EXPECT_EQ(screen(), "a6") << "no instruction page on the way back into a game";
  EXPECT_EQ(shell().LEVEL_NUM, 2);
  EXPECT_EQ(main()->find("MainGameMc")->currentFrame(), 2);
  // One second on the game page costs one count and earns 7 points: 123 becomes 122 and 700
  // becomes 707.
  wait(1000);
  EXPECT_EQ(text("TimeTxt"), "122");
  EXPECT_EQ(text("ScoreTxt"), "707");
}

// Unreadable text must not be lost or block the start. It moves to the quarantine unchanged, the
// storage is left empty, and the values are those of a new game.
TEST_F(ShellTest, DamagedRecordIsSetAsideAndANewGameOffered) {
  storage.setRawText("this is not a save record {");
  launchToPlayPage();
  EXPECT_EQ(find("play_btn")->currentFrame(), 1);
  EXPECT_EQ(globe().timeCnt, 480);
  EXPECT_EQ(globe().GLOBE_ARR[1], 0);
  ASSERT_EQ(storage.quarantined().size(), 1u);
  EXPECT_EQ(storage.quarantined()[0].text, "this is not a save record {");
  EXPECT_TRUE(storage.isEmpty());
  // Exactly one line is expected, so the damage is reported once and not again on the way to the
  // play page.
  int lines = int(std::count_if(services.log.lines().begin(), services.log.lines().end(),
                                [](const std::string& l) { return l.find("not loaded") != std::string::npos; }));
  EXPECT_EQ(lines, 1);
  tap("play_btn");
  EXPECT_EQ(screen(), "a3");
}

TEST_F(ShellTest, HomeButtonSavesAndLeavesMusicAndBannerAsTheyAre) {
  newGameToGamePage();
  wait(3000);
  ASSERT_TRUE(services.sound.isPlaying("bgSound"));
  ASSERT_TRUE(services.ads.bannerShown());
  // Taken just before the tap, so only the save made by the home button is counted.
  int writes = storage.writeCount();
  tap("HOMEBTN");
  EXPECT_EQ(screen(), "a2");
  EXPECT_EQ(storage.writeCount(), writes + 1);
  EXPECT_TRUE(services.sound.isPlaying("bgSound"));
  EXPECT_TRUE(services.ads.bannerShown());
  EXPECT_EQ(find("play_btn")->currentFrame(), 2) << "the record was just written";
  // The values are remembered after the tap and must be the same five seconds later, with the
  // music and the banner still on.
  double time = globe().timeCnt;
  int score = globe().score;
  wait(5000);
  EXPECT_EQ(globe().timeCnt, time) << "both tickers stop at the home button";
  EXPECT_EQ(globe().score, score);

  tap("play_btn");
  EXPECT_EQ(screen(), "a6");
  // A ticker left over from the first visit would count twice in this second, taking 2 from the
  // time and adding 14 to the score.
  wait(1000);
  EXPECT_EQ(globe().timeCnt, time - 1) << "entering again starts one fresh countdown";
  EXPECT_EQ(globe().score, score + 7);
}

// A save that fails at the home button (a full disk) must not throw the game back to the older
// record: continue goes on from memory, and the next save that works stores it. Both with an older
// record on the storage and with none at all (the very first save failed).
TEST_F(ShellTest, AFailedSaveAtHomeContinuesFromMemoryAndTheNextSaveStoresIt) {
  // Both rounds share one storage, so each begins by clearing it and letting writes through again.
  // The second round would otherwise start with the record left by the first.
  for (bool olderRecord : {true, false}) {
    SCOPED_TRACE(olderRecord ? "an older record on the storage" : "nothing saved before");
    ASSERT_TRUE(storage.clear().ok);
    storage.setFailWrites(false);
    if (olderRecord) storeGame([](game::Globe1& g) { g.score = 70; });
    launchToPlayPage();
    tap("play_btn");
    // With nothing stored the play page shows the new game face, which leads through the
    // instruction page. With a record the first tap already reaches the game.
    if (!olderRecord) tap("next_btns");
    ASSERT_EQ(screen(), "a6");
    // These values exist in memory only. The older record holds a score of 70, so a reload from it
    // would be noticed at once.
    globe().score = 7000;
    globe().ObjectTakeArr[1] = 1;
    globe().array = {1};

    storage.setFailWrites(true);
    tap("HOMEBTN");
    EXPECT_EQ(screen(), "a2");
    // The write has just failed, and in the second round there is no record at all, so the
    // continue face can't depend on the storage alone.
    EXPECT_EQ(find("play_btn")->currentFrame(), 2) << "the game in memory can be continued";
    EXPECT_EQ(globe().score, 7000) << "not reloaded from the older record";
    tap("play_btn");
    EXPECT_EQ(screen(), "a6");
    EXPECT_EQ(globe().ObjectTakeArr[1], 1);
    EXPECT_EQ(globe().array, std::vector<int>{1});

    storage.setFailWrites(false);
    tap("HOMEBTN");
    // launch() builds a new Game with its own Globe1, so the values checked below can only come
    // from the record that the second save wrote.
    launchToPlayPage();  // the app starts again on what was stored
    EXPECT_EQ(find("play_btn")->currentFrame(), 2);
    EXPECT_EQ(globe().score, 7000);
    EXPECT_EQ(globe().array, std::vector<int>{1});
  }
}

// Starting at level 12 marks levels 1 to 11 as done, so finishing this one ends the game and not
// just a level.
TEST_F(ShellTest, EndOfTheGameShowsTheScoreEmptiesTheRecordAndOffersANewGame) {
  startAtLevel(12);
  globe().score = 4242;
  globe().ObjectTakeArr[107] = 1;
  // Saving first matters: without a record on the storage, finding it empty at the end would prove
  // nothing. The same goes for the two mute switches set below, which must be seen to go back.
  tap("HOMEBTN");  // a game in progress is on the storage
  tap("play_btn");
  ASSERT_EQ(screen(), "a6");
  ASSERT_FALSE(storage.isEmpty());
  tap("mute_btn");
  tap("MENU_PAL/bg_snd");
  tap("MENU_PAL/e_snd");
  tap("MENU_PAL/CLS_BTN");
  ASSERT_TRUE(shell().bg_mut && shell().ef_mut);

  levelScriptFinishes();
  EXPECT_EQ(screen(), "a7");
  // The score page keeps showing 4242 although the score itself is 0 by now, so the text has to be
  // filled in before the values are reset.
  EXPECT_EQ(text("total_txt"), "4242");
  EXPECT_TRUE(storage.isEmpty());
  EXPECT_EQ(globe().score, 0);
  EXPECT_EQ(globe().ObjectTakeArr[107], 0);
  // The level list is back at its starting state: level 1 open (0) and level 12 locked (-1).
  EXPECT_EQ(globe().GLOBE_ARR[1], 0);
  EXPECT_EQ(globe().GLOBE_ARR[12], -1);
  EXPECT_FALSE(shell().bg_mut);
  EXPECT_FALSE(shell().ef_mut);
  EXPECT_FALSE(services.ads.bannerShown());
  EXPECT_EQ(services.sound.calls().back(), "stop all");
  EXPECT_EQ(shell().tInt, 0u);
  EXPECT_EQ(shell().gid, 0u);

  tap("again_btn");
  EXPECT_EQ(screen(), "a2");
  // With the record emptied, the play page must offer a new game and go through the instruction
  // page again, beginning at level 1.
  EXPECT_EQ(find("play_btn")->currentFrame(), 1);
  EXPECT_EQ(globe().timeCnt, 480);
  tap("play_btn");
  EXPECT_EQ(screen(), "a3");
  tap("next_btns");
  EXPECT_EQ(shell().LEVEL_NUM, 1);
}

TEST_F(ShellTest, RateButtonsOpenTheStorePage) {
  launchToPlayPage();
  tap("rateBtn");
  EXPECT_EQ(services.rating.ratingPagesOpened(), 1);
  EXPECT_TRUE(services.log.contains("[ads] Showing ratings page now..."));
  // One tap gives one sound and one page. A handler connected twice would already show here as
  // two.
  EXPECT_EQ(services.sound.plays("button"), 1);
  tap("rateBtn");
  EXPECT_EQ(services.rating.ratingPagesOpened(), 2) << "wired on every arrival, still once per tap";
}

// ---- the device's lifecycle

struct SaveCase {
  const char* name;
  const char* screen;  // where the app is when the event comes
  const char* architecture;
  bool key;  // a key press rather than going to the background
  bool saves;
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class LifecycleSaves : public ShellTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(LifecycleSaves, OnlyTheGamePageOfAnArmDeviceSaves) {
  const SaveCase& c = GetParam();
  services.lifecycle.setProcessorArchitecture(c.architecture);
  launchToPlayPage();
  // Copied into a string because comparing two char pointers would compare addresses and not the
  // text.
  std::string at = c.screen;
  if (at != "a2") tap("play_btn");
  if (at == "a6") tap("next_btns");
  ASSERT_EQ(screen(), at);
  // Counted after the screen has been reached, so a write made on the way there isn't taken for
  // one caused by the event.
  int writes = storage.writeCount();
  if (c.key)
    services.lifecycle.fireKey("Back");
  else
    services.lifecycle.goToBackground();
  deliver();
  EXPECT_EQ(storage.writeCount(), writes + (c.saves ? 1 : 0));
}

// A save needs both the game page and an ARM processor. The rows try each screen and the other
// processor with both events, and only the first two expect a write.
INSTANTIATE_TEST_SUITE_P(Cases, LifecycleSaves,
                         ::testing::Values(SaveCase{"GamePageBackground", "a6", "ARM", false, true},
                                           SaveCase{"GamePageKey", "a6", "ARM", true, true},
                                           SaveCase{"PlayPageBackground", "a2", "ARM", false, false},
                                           SaveCase{"PlayPageKey", "a2", "ARM", true, false},
                                           SaveCase{"InstructionBackground", "a3", "ARM", false, false},
                                           SaveCase{"InstructionKey", "a3", "ARM", true, false},
                                           SaveCase{"OtherDeviceBackground", "a6", "x86", false, false},
                                           SaveCase{"OtherDeviceKey", "a6", "x86", true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

// OnLoaderComplete is true while the app is in the background and false again after the return.
TEST_F(ShellTest, TheLoaderFreezesInTheBackgroundAndPlaysOnFromTheSameFrame) {
  launch();
  wait(500);
  platform::ClipPtr loader = find("mainloadmc");
  int frame = loader->currentFrame();
  ASSERT_GE(frame, 2);
  services.lifecycle.goToBackground();
  deliver();
  EXPECT_TRUE(shell().OnLoaderComplete);
  // Five seconds is twice what finishLoader() allows, so a loader that kept running would have
  // reached the play page by now.
  wait(5000);
  EXPECT_EQ(loader->currentFrame(), frame);
  EXPECT_EQ(screen(), "a1");
  services.lifecycle.comeBack();
  deliver();
  EXPECT_FALSE(shell().OnLoaderComplete);
  wait(100);
  // The frame must be beyond the one where it stopped, so the loader goes on from there and
  // doesn't begin again.
  EXPECT_GT(loader->currentFrame(), frame);
  finishLoader();
  EXPECT_EQ(screen(), "a2");
}

TEST_F(ShellTest, ActivationAsksToKeepTheScreenAwake) {
  launch();
  services.lifecycle.fireAppActivated();
  deliver();
  EXPECT_EQ(services.lifecycle.keepAwakeRequests(), 1);
}

// One row of the music table: what was open or muted when the app left, and whether the return may
// start the music.
struct ResumeCase {
  const char* name;
  bool walkthroughOpen;
  bool muted;
  bool musicStarts;
};
void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name; }

class ResumeMusic : public ShellTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeMusic, ComingBackToTheGamePageStartsTheMusicOnce) {
  const ResumeCase& c = GetParam();
  newGameToGamePage();
  // The mute menu has to be closed before walk_btn can be tapped, so this step comes before the
  // walkthrough is opened.
  if (c.muted) {
    tap("mute_btn");
    tap("MENU_PAL/bg_snd");
    tap("MENU_PAL/CLS_BTN");
  }
  if (c.walkthroughOpen) tap("walk_btn");
  services.lifecycle.goToBackground();
  deliver();
  EXPECT_FALSE(services.sound.isPlaying("bgSound"));
  EXPECT_TRUE(shell().timedeactive);
  // Taken while the app is in the background. Comparing the number of starts, and not just whether
  // music is playing, catches a return that starts it twice.
  int plays = services.sound.plays("bgSound");
  services.lifecycle.comeBack();
  deliver();
  EXPECT_EQ(services.sound.plays("bgSound"), plays + (c.musicStarts ? 1 : 0));
  EXPECT_EQ(services.sound.isPlaying("bgSound"), c.musicStarts);
  EXPECT_FALSE(shell().timedeactive);
}

// Only the plain case gets its music back. An open walkthrough offer has already stopped it and
// keeps it off, and so does the mute switch.
INSTANTIATE_TEST_SUITE_P(Cases, ResumeMusic,
                         ::testing::Values(ResumeCase{"Plain", false, false, true},
                                           ResumeCase{"WalkthroughOpen", true, false, false},
                                           ResumeCase{"Muted", false, true, false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace shell_test
