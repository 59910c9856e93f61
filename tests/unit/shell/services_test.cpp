// Connectivity and its panel, the banner and interstitial handling with its log lines, the
// walkthrough offer and the video advertisement.
#include <algorithm>

#include "tests/unit/shell/shell_fixture.h"

namespace shell_test {
namespace {

using Answer = platform::HeadlessVideoAdService::Answer;

// Counts whole lines that match exactly. The tests mostly compare it with an earlier count,
// because start-up has already added calls of its own.
int count(const std::vector<std::string>& lines, const std::string& line) {
  return int(std::count(lines.begin(), lines.end(), line));
}

// Follows one outage from start to end: the level opens paused under the panel, stays frozen, and
// a single active interface is enough to resume it.
TEST_F(ShellTest, ALevelStartWithoutNetworkShowsThePanelUntilAnInterfaceComesBack) {
  launchToPlayPage();
  services.network.setAllActive(false);
  deliver();  // nobody listens before the first level start
  tap("play_btn");
  tap("next_btns");
  EXPECT_TRUE(find("INT_PAL")->visible());
  EXPECT_TRUE(shell().gameInterPause);
  EXPECT_FALSE(services.sound.isPlaying("bgSound"));
  EXPECT_TRUE(reachable("INT_PAL/INT_OK"));
  EXPECT_FALSE(reachable("HOMEBTN")) << "the panel covers the game";
  // Five seconds would have cost five counts and raised the score if the tickers ran during the
  // pause.
  wait(5000);
  EXPECT_EQ(globe().timeCnt, 480);
  EXPECT_EQ(globe().score, 0);

  services.network.setActive("cellular", true);
  deliver();
  EXPECT_FALSE(find("INT_PAL")->visible());
  EXPECT_FALSE(shell().gameInterPause);
  EXPECT_TRUE(services.sound.isPlaying("bgSound"));
  EXPECT_EQ(services.ads.calls().back(), "remove banner");
  EXPECT_FALSE(services.ads.bannerShown());
  // The two waits close in on the delay from both sides: 49 ms is too early, and 51 ms in total is
  // past it.
  wait(49);
  EXPECT_FALSE(services.ads.bannerShown());
  wait(2);
  EXPECT_TRUE(services.ads.bannerShown()) << "shown again 50 ms after the connection came back";
  // By now 1051 ms have passed since the connection returned, enough for exactly one count, from
  // 480 to 479.
  wait(1000);
  EXPECT_EQ(globe().timeCnt, 479);
}

// The list is withdrawn twice, once before any answer exists and once after a good one. The first
// must read as no connection, the second must leave hasWifi true.
TEST_F(ShellTest, WithoutAnInterfaceListTheLastAnswerStands) {
  services.network.withdrawList();
  launchToPlayPage();
  tap("play_btn");
  tap("next_btns");
  EXPECT_FALSE(shell().hasWifi) << "no answer yet means no connection";
  EXPECT_TRUE(find("INT_PAL")->visible());

  services.network.setAllActive(true);
  deliver();
  ASSERT_TRUE(shell().hasWifi);
  services.network.withdrawList();
  deliver();
  EXPECT_TRUE(shell().hasWifi) << "a missing list keeps the previous answer";
  EXPECT_FALSE(find("INT_PAL")->visible());
}

TEST_F(ShellTest, TheNoConnectionButtonEndsTheApp) {
  services.network.setAllActive(false);
  newGameToGamePage();
  // The taps that led here have already played the button sound, so the count is compared with
  // this one and not with zero.
  int buttons = services.sound.plays("button");
  tap("INT_PAL/INT_OK");
  EXPECT_TRUE(services.appExit.exited());
  EXPECT_EQ(services.sound.plays("button"), buttons) << "this button makes no sound";
}

// The same failure is sent on the game page and again after leaving it. Only the first may lead to
// another banner request.
TEST_F(ShellTest, AFailingBannerIsAskedForAgainOnTheGamePageOnly) {
  newGameToGamePage();
  services.ads.failBanner("No fill");
  deliver();
  EXPECT_TRUE(services.log.contains("[ads] ERROR receiving ad, reason: 'No fill'"));
  EXPECT_TRUE(services.log.contains("[ads] ->ad destroyed"));
  // Taken after the failure was delivered but before time moves on, so the request that follows
  // within the 60 ms wait is the only one added.
  int shows = count(services.ads.calls(), "show banner");
  wait(60);
  EXPECT_EQ(count(services.ads.calls(), "show banner"), shows + 1);
  EXPECT_TRUE(services.log.contains("[ads] Requested show smart banner."));

  tap("HOMEBTN");
  services.ads.failBanner("No fill");
  deliver();
  wait(60);
  EXPECT_EQ(count(services.ads.calls(), "show banner"), shows + 1) << "off the game page nothing is retried";
}

TEST_F(ShellTest, AFailedInterstitialIsLoadedAgainAndARefusalIsLogged) {
  // Set before launch() because start-up already makes the first load, and that one has to fail as
  // well.
  services.ads.setInterstitialAnswer(platform::HeadlessAdService::Answer::Fail, "timeout");
  launch();  // delivers a few rounds: each failure starts the next load, without a limit
  int failures = count(services.log.lines(), "[ads] ERROR receiving ad, reason: 'timeout'");
  EXPECT_GE(failures, 2);
  // The first load comes from start-up and every failure adds one more, so two failures mean three
  // loads. The last is still waiting for its answer when deliver() reaches its limit of eight
  // rounds.
  EXPECT_EQ(count(services.ads.calls(), "load interstitial " + shell().ita + " hold"), failures + 1);

  // A refused load is a different path from a failed one: the request is turned down when it is
  // made, and the log line must already be there without a delivery.
  services.ads.refuseLoads("busy");
  stage.handleEvent([&] { shell().preloadInterstitialAd(); });
  EXPECT_EQ(services.log.lines().back(),
            "[ads] Can't load right now- did you wait for the old interstitial to finish?");
}

TEST_F(ShellTest, UnsupportedServicesAreLoggedAndSkipped) {
  // Support is switched off before the launch, because start-up is where the shell sets these
  // services up.
  services.ads.setSupported(false);
  services.rating.setSupported(false);
  services.videoAds.setSupported(false);
  newGameToGamePage();
  EXPECT_TRUE(
      services.log.contains("[ads] Banner and interstitial advertisements are not supported on this platform."));
  EXPECT_TRUE(services.log.contains("[ads] Rating prompts are not supported on this platform."));
  EXPECT_FALSE(services.rating.created());
  EXPECT_FALSE(services.videoAds.configured());
  EXPECT_EQ(count(services.videoAds.calls(), "request " + shell().android_video_zone + " (unsupported)"), 1)
      << "the video request is still made";
  EXPECT_FALSE(services.log.contains("[ads] ->display smart banner."));
  tap("walk_btn");
  tap("WALK_PAL/VID_YES");
  ASSERT_EQ(services.browser.opened().size(), 1u) << "without a video the page opens at once";
  EXPECT_EQ(services.browser.opened()[0], "docs/walkthrough/level1.html#step1");
}

// Auto-close is off so that the video stays on screen and the state between opening and closing
// can be checked.
TEST_F(ShellTest, WithAVideoReadyYesShowsItAndTheLevelPageOpensWhenItCloses) {
  services.videoAds.setAutoClose(false);
  startAtLevel(4);
  ASSERT_TRUE(shell().RequestFilled);
  tap("walk_btn");
  EXPECT_TRUE(shell().WALK_CLICKED);
  EXPECT_FALSE(services.sound.isPlaying("bgSound"));
  tap("WALK_PAL/VID_YES");
  EXPECT_TRUE(services.videoAds.videoOnScreen().has_value());
  EXPECT_TRUE(services.log.contains("Ad Opened: " + shell().android_video_zone));
  EXPECT_TRUE(services.browser.opened().empty()) << "the page waits for the video to close";
  EXPECT_TRUE(find("WALK_PAL")->visible());

  // Closing only queues an event. The page opens, the panel hides and WALKGO_ARR[4] becomes 1 when
  // deliver() hands that event to the shell.
  services.videoAds.closeVideo();
  deliver();
  EXPECT_TRUE(services.log.contains("Ad Closing: " + shell().android_video_zone));
  ASSERT_EQ(services.browser.opened().size(), 1u);
  EXPECT_EQ(services.browser.opened()[0], "docs/walkthrough/level4.html#step1");
  EXPECT_FALSE(find("WALK_PAL")->visible());
  EXPECT_FALSE(shell().WALK_CLICKED);
  EXPECT_EQ(shell().WALKGO_ARR[4], 1);
  EXPECT_FALSE(services.sound.isPlaying("bgSound")) << "the music waits for the return from the browser";

  // Counts the calls that start with "show ", whatever follows. The second Yes must leave this
  // number as it is, which proves that the page opened without another video.
  int shown = int(std::count_if(services.videoAds.calls().begin(), services.videoAds.calls().end(),
                                [](const std::string& c) { return c.rfind("show ", 0) == 0; }));
  tap("walk_btn");
  tap("WALK_PAL/VID_YES");
  EXPECT_EQ(services.browser.opened().size(), 2u) << "watched once in this level: the page opens at once";
  EXPECT_EQ(int(std::count_if(services.videoAds.calls().begin(), services.videoAds.calls().end(),
                              [](const std::string& c) { return c.rfind("show ", 0) == 0; })),
            shown);

  services.lifecycle.goToBackground();  // the browser in front
  services.lifecycle.comeBack();
  deliver();
  EXPECT_TRUE(services.sound.isPlaying("bgSound"));
}

// Opening the page without a video must not count as having watched one. WALKGO_ARR[2] stays 0,
// and so the second Yes, made once a video is ready, shows it instead of opening the page.
TEST_F(ShellTest, WithNoVideoReadyYesOpensThePageAndTheNextYesStillTriesAVideo) {
  services.videoAds.setAnswer(Answer::Wait);
  startAtLevel(2);
  ASSERT_FALSE(shell().RequestFilled);
  tap("walk_btn");
  tap("WALK_PAL/VID_YES");
  ASSERT_EQ(services.browser.opened().size(), 1u);
  EXPECT_EQ(services.browser.opened()[0], "docs/walkthrough/level2.html#step1");
  EXPECT_EQ(shell().WALKGO_ARR[2], 0);
  EXPECT_FALSE(find("WALK_PAL")->visible());

  // Answers the request that has been waiting since start-up. RequestFilled changes only after the
  // delivery.
  services.videoAds.fillRequest();
  deliver();
  ASSERT_TRUE(shell().RequestFilled);
  services.videoAds.setAutoClose(false);
  tap("walk_btn");
  tap("WALK_PAL/VID_YES");
  EXPECT_TRUE(services.videoAds.videoOnScreen().has_value());
  EXPECT_EQ(services.browser.opened().size(), 1u);
}

// Each refusal leads straight to a new request, so the exchange doesn't end by itself. launch()
// stops after at most eight rounds with a request still unanswered, and one more deliver() must
// therefore raise the count.
TEST_F(ShellTest, ANotFilledRequestIsMadeAgainAtOnce) {
  services.videoAds.setAnswer(Answer::NotFill);
  launch();
  int requests = count(services.videoAds.calls(), "request " + shell().android_video_zone);
  deliver();
  EXPECT_GT(count(services.videoAds.calls(), "request " + shell().android_video_zone), requests);
  EXPECT_FALSE(shell().RequestFilled);
}

// The offer is opened first and the connection lost afterwards. With gameInterPause set, Yes must
// start neither the video nor the page, and WALK_CLICKED stays true so the offer is still open.
TEST_F(ShellTest, DuringAConnectionPauseYesLeavesThePanelOpen) {
  startAtLevel(1);
  tap("walk_btn");
  services.network.setAllActive(false);
  deliver();
  ASSERT_TRUE(shell().gameInterPause);
  stage.handleEvent([&] { shell().VID_YES_FUN({}); });  // the no-connection panel covers the button
  EXPECT_FALSE(services.videoAds.videoOnScreen().has_value());
  EXPECT_TRUE(services.browser.opened().empty());
  EXPECT_TRUE(shell().WALK_CLICKED);
}

struct NoCase {
  const char* name;
  bool muted;
};
// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const NoCase& c, std::ostream* os) { *os << c.name; }

class WalkthroughNo : public ShellTest, public ::testing::WithParamInterface<NoCase> {};

TEST_P(WalkthroughNo, ClosesThePanelAndRestartsTheMusicUnlessMuted) {
  newGameToGamePage();
  // Mutes the way a player would. The menu has to be closed again, because an open panel covers
  // the buttons of the game page.
  if (GetParam().muted) {
    tap("mute_btn");
    tap("MENU_PAL/bg_snd");
    tap("MENU_PAL/CLS_BTN");
  }
  tap("walk_btn");
  // Opening the offer stops the music in both cases, so any music after No was started by No
  // itself.
  ASSERT_FALSE(services.sound.isPlaying("bgSound"));
  tap("WALK_PAL/VID_NO");
  EXPECT_FALSE(find("WALK_PAL")->visible());
  EXPECT_FALSE(shell().WALK_CLICKED);
  EXPECT_FALSE(shell().NO_CLICKED);
  EXPECT_EQ(services.sound.isPlaying("bgSound"), !GetParam().muted);
  EXPECT_TRUE(services.browser.opened().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WalkthroughNo, ::testing::Values(NoCase{"MusicOn", false}, NoCase{"Muted", true}),
                         [](const auto& c) { return std::string(c.param.name); });

// Each event is delivered before the next is sent, so the last log line belongs to it. Comparing
// the whole line also proves that the [ads] tag is absent.
TEST_F(ShellTest, VideoEventsAreLoggedWithoutTheTag) {
  launch();
  struct Line {
    platform::VideoAdEventType type;
    const char* head;
  } lines[] = {{platform::VideoAdEventType::Clicked, "Ad Clicked: "},
               {platform::VideoAdEventType::Expiring, "Ad Expiring: "},
               {platform::VideoAdEventType::InAppPurchase, "On IAP: "},
               {platform::VideoAdEventType::LeftApp, "Left App: "}};
  for (const Line& l : lines) {
    services.videoAds.sendEvent(l.type);
    deliver();
    EXPECT_EQ(services.log.lines().back(), l.head + shell().android_video_zone);
  }
}

TEST_F(ShellTest, RatingEventsAreLogged) {
  services.rating.setOnline(false);
  launch();
  // The prompt is due at the third launch. Being offline at that moment turns it into the log line
  // about the connection.
  services.lifecycle.fireLaunch();
  services.lifecycle.fireLaunch();
  services.lifecycle.fireLaunch();
  deliver();
  EXPECT_EQ(services.rating.launchesCounted(), 3);
  EXPECT_TRUE(services.log.contains("[ads] Prompt could not be shown (internet connection?)"));
  services.rating.setOnline(true);
  // Once online the prompt is asked for directly, so no further launches are needed to reach it.
  ASSERT_TRUE(services.rating.showPrompt());
  deliver();
  EXPECT_TRUE(services.log.contains("[ads] Prompt is showing"));
  services.rating.chooseLater();
  deliver();
  EXPECT_TRUE(services.log.contains("[ads] user declined to rate."));
}

}  // namespace
}  // namespace shell_test
