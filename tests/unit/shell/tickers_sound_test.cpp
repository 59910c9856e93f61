// The countdown and score tickers with their pauses, the advertisement break, the sounds and the
// menu panel's switches.
#include <functional>

#include "tests/unit/shell/shell_fixture.h"

namespace shell_test {
namespace {

// Each pass lets one tick go by: after second n the text is 480 - n, so 479 after the first and 1
// after the 479th. The 480th tick, which would bring it to 0, puts the countdown back to 480
// instead.
TEST_F(ShellTest, TheCountdownStartsOverAt480AndNeverShows0) {
  newGameToGamePage();
  for (int second = 1; second <= 480; ++second) {
    wait(1000);
    ASSERT_NE(text("TimeTxt"), "0") << "after " << second << " s";
    if (second < 480) {
      ASSERT_EQ(text("TimeTxt"), std::to_string(480 - second));
    }
  }
  EXPECT_EQ(text("TimeTxt"), "480");
  wait(1000);
  EXPECT_EQ(text("TimeTxt"), "479") << "the next tick comes a second later";
  // One tick more than the loop makes 481, at 7 points each 3367: the tick that starts the
  // countdown over scores like the others.
  EXPECT_EQ(globe().score, 481 * 7);
}

TEST_F(ShellTest, AFractionalCountdownShowsAsItStands) {
  // The saved game is in place before the launch. One tick takes off a whole 1, so 100.5 becomes
  // 99.5 and the half stays in the text.
  storeGame([](game::Globe1& g) { g.timeCnt = 100.5; });
  launchToPlayPage();
  tap("play_btn");
  wait(1000);
  EXPECT_EQ(text("TimeTxt"), "99.5");
}

TEST_F(ShellTest, TheScoreStopsAtItsCeilingInsteadOfOverflowing) {
  // Ten points below the ceiling leave room for one full tick, which ends at SCORE_MAX - 3. The
  // next would reach SCORE_MAX + 4, so it is cut to SCORE_MAX, and the two ticks after it leave
  // the score there.
  storeGame([](game::Globe1& g) { g.score = game::Globe1::SCORE_MAX - 10; });
  launchToPlayPage();
  tap("play_btn");
  wait(1000);
  EXPECT_EQ(globe().score, game::Globe1::SCORE_MAX - 3);
  wait(3000);
  EXPECT_EQ(globe().score, game::Globe1::SCORE_MAX);
  EXPECT_EQ(text("ScoreTxt"), std::to_string(game::Globe1::SCORE_MAX));
}

// Each way of pausing both tickers, and the way out of it.
struct Pause {
  const char* name;
  // Both take the running fixture because the table of cases is built outside any test. The end
  // action has to undo its own start action, or the tick expected afterwards never comes.
  std::function<void(ShellTest&)> start, end;
};
// GoogleTest finds this by argument-dependent lookup and shows the name of a failing case instead
// of the bytes of the struct.
void PrintTo(const Pause& p, std::ostream* os) { *os << p.name; }

class TickerPauses : public ShellTest, public ::testing::WithParamInterface<Pause> {};

TEST_P(TickerPauses, NeitherTickerMovesUntilThePauseEnds) {
  const Pause& p = GetParam();
  newGameToGamePage();
  wait(2000);
  ASSERT_EQ(text("TimeTxt"), "478");
  p.start(*this);
  deliver();
  double time = globe().timeCnt;
  int score = globe().score;
  std::string shownTime = text("TimeTxt"), shownScore = text("ScoreTxt");
  // Ten running ticks would take 10 off the countdown and add 70 points.
  wait(10000);
  EXPECT_EQ(globe().timeCnt, time);
  EXPECT_EQ(globe().score, score);
  EXPECT_EQ(text("TimeTxt"), shownTime) << "a paused tick leaves the text alone";
  EXPECT_EQ(text("ScoreTxt"), shownScore);
  p.end(*this);
  deliver();
  wait(1000);
  // One tick only: the ten seconds of the pause are not made up for when it ends.
  EXPECT_EQ(globe().timeCnt, time - 1);
  EXPECT_EQ(globe().score, score + 7);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickerPauses,
    ::testing::Values(Pause{"MenuOpen", [](ShellTest& shell) { shell.tap("mute_btn"); },
                            [](ShellTest& shell) { shell.tap("MENU_PAL/CLS_BTN"); }},
                      Pause{"WalkthroughOpen", [](ShellTest& shell) { shell.tap("walk_btn"); },
                            [](ShellTest& shell) { shell.tap("WALK_PAL/VID_NO"); }},
                      Pause{"NoConnection", [](ShellTest& shell) { shell.services.network.setAllActive(false); },
                            [](ShellTest& shell) { shell.services.network.setAllActive(true); }},
                      Pause{"Background", [](ShellTest& shell) { shell.services.lifecycle.goToBackground(); },
                            [](ShellTest& shell) { shell.services.lifecycle.comeBack(); }}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(ShellTest, AnAdvertisementBreakLocksInputAndHoldsTheScoreButNotTheCountdown) {
  newGameToGamePage();
  wait(1000);
  int score = globe().score;
  int shown = 0;
  // The list of calls keeps growing, so the break is judged by the difference between this count
  // and the one taken later.
  for (const std::string& c : services.ads.calls()) shown += c == "show interstitial";
  platform::ClipPtr ads = find("ADS_PAL");
  EXPECT_EQ(ads->currentLabel(), "a1");
  EXPECT_FALSE(ads->isPlaying()) << "nothing in the game starts a break";

  stage.handleEvent([&] { ads->gotoAndPlay("a2"); });  // what the panel's own timeline would do
  EXPECT_TRUE(locked());
  wait(2000);
  EXPECT_TRUE(locked());
  EXPECT_EQ(globe().score, score) << "no points during the break";
  // One tick before the break and two during it: 480 - 3 = 477.
  EXPECT_EQ(globe().timeCnt, 477) << "the countdown goes on";
  int shownNow = 0;
  for (const std::string& c : services.ads.calls()) shownNow += c == "show interstitial";
  EXPECT_EQ(shownNow, shown + 1) << "the held interstitial is shown at a3";

  wait(1000);  // the break ends on frame 88, about 2.9 s after it began
  EXPECT_FALSE(locked());
  EXPECT_EQ(ads->currentLabel(), "a1");
  EXPECT_FALSE(ads->isPlaying());
  // Read afresh, as the tick at the third second falls close to the end of the break and this test
  // leaves open whether it scores.
  int after = globe().score;
  wait(1000);
  EXPECT_EQ(globe().score, after + 7);
}

TEST_F(ShellTest, TheBreakFreezesInTheBackgroundAndPlaysOnAfterwards) {
  newGameToGamePage();
  platform::ClipPtr ads = find("ADS_PAL");
  stage.handleEvent([&] { ads->gotoAndPlay("a2"); });
  wait(500);
  int frame = ads->currentFrame();
  services.lifecycle.goToBackground();
  deliver();
  EXPECT_TRUE(shell().adStatus);
  // Five seconds are longer than the whole break of about 2.9 s, so an unchanged frame shows that
  // the panel stood still.
  wait(5000);
  EXPECT_EQ(ads->currentFrame(), frame);
  services.lifecycle.comeBack();
  deliver();
  EXPECT_FALSE(shell().adStatus);
  wait(5000);
  EXPECT_EQ(ads->currentLabel(), "a1");
  EXPECT_FALSE(locked());
}

// On the switch clips frame 1 means sound on and frame 2 muted. The flags outlast the closed
// panel, and the next opening sets the frames from them.
TEST_F(ShellTest, TheMenuShowsEachSwitchAsItsFlagStands) {
  newGameToGamePage();
  tap("mute_btn");
  EXPECT_TRUE(find("MENU_PAL")->visible());
  EXPECT_EQ(find("MENU_PAL/bg_snd")->currentFrame(), 1);
  EXPECT_EQ(find("MENU_PAL/e_snd")->currentFrame(), 1);
  tap("MENU_PAL/e_snd");
  EXPECT_TRUE(shell().ef_mut);
  EXPECT_EQ(find("MENU_PAL/e_snd")->currentFrame(), 2);
  tap("MENU_PAL/bg_snd");
  EXPECT_TRUE(shell().bg_mut);
  tap("MENU_PAL/CLS_BTN");
  EXPECT_FALSE(find("MENU_PAL")->visible());
  stage.handleEvent([&] {
    find("MENU_PAL/bg_snd")->gotoAndStop(1);  // faces forgotten: the next opening sets them again
    find("MENU_PAL/e_snd")->gotoAndStop(1);
  });
  tap("mute_btn");
  EXPECT_EQ(find("MENU_PAL/bg_snd")->currentFrame(), 2);
  EXPECT_EQ(find("MENU_PAL/e_snd")->currentFrame(), 2);
}

TEST_F(ShellTest, TheMusicSwitchSilencesEverythingAndRestartsTheMusicFromItsStart) {
  newGameToGamePage();
  ASSERT_TRUE(services.sound.isPlaying("bgSound"));
  tap("mute_btn");  // its "button" sound is still playing: headless sounds have no length
  ASSERT_TRUE(services.sound.isPlaying("button"));
  int plays = services.sound.plays("bgSound");
  tap("MENU_PAL/bg_snd");
  EXPECT_FALSE(services.sound.isPlaying("bgSound"));
  EXPECT_FALSE(services.sound.isPlaying("button")) << "the effect stops as well";
  EXPECT_EQ(find("MENU_PAL/bg_snd")->currentFrame(), 2);
  tap("MENU_PAL/bg_snd");
  EXPECT_EQ(services.sound.plays("bgSound"), plays + 1);
  // The music start is the last call, so no effect is played after it when the switch goes back
  // on.
  EXPECT_EQ(services.sound.calls().back(), "play bgSound x2147483647");
  EXPECT_EQ(find("MENU_PAL/bg_snd")->currentFrame(), 1);
}

TEST_F(ShellTest, WithEffectsOffButtonsAreSilentAndTheMusicPlaysOn) {
  newGameToGamePage();
  tap("mute_btn");
  tap("MENU_PAL/e_snd");
  // Counted only once effects are off, since the taps that led here may have sounded themselves.
  int buttons = services.sound.plays("button");
  tap("MENU_PAL/CLS_BTN");
  tap("walk_btn");
  tap("WALK_PAL/VID_NO");
  EXPECT_EQ(services.sound.plays("button"), buttons);
  stage.handleEvent([&] { shell().playSound("object"); });
  EXPECT_EQ(services.sound.plays("object"), 0);
  EXPECT_TRUE(services.sound.isPlaying("bgSound"));
}

TEST_F(ShellTest, StartingTheMusicWhileItPlaysKeepsTheOneLoop) {
  newGameToGamePage();
  int plays = services.sound.plays("bgSound");
  services.network.setAllActive(true);  // a network change while connected starts the music
  deliver();
  EXPECT_EQ(services.sound.plays("bgSound"), plays);
  EXPECT_TRUE(services.sound.isPlaying("bgSound"));
}

}  // namespace
}  // namespace shell_test
