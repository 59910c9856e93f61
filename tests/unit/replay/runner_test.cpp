/*
 * Plays short replay scripts against a small test scene and checks the result, the exact failure
 * message and what the scene did. Most tests set up handlers, timers or clip states on a
 * `SceneHost`, then call `host.play()`, whose `RunResult` carries `ok`, `line` and `message`;
 * `SceneHost` counts taps and restarts. Scripts run on game time, so tests can compare
 * `stage().now()` with exact milliseconds. The later tests call the parser and the `Runner`
 * directly to cover included files, and check the word tables of the driver and the game for
 * duplicate names.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/game_queries.h"
#include "tests/unit/replay/replay_scene.h"

namespace {

using platform::PointerEvent;
using replay_test::SceneHost;

// GoogleTest builds a new fixture object for each test, so clip changes, the tap count and the
// game clock start afresh. The checks of `stage().now()` against absolute times depend on that.
class ScriptRunnerTest : public ::testing::Test {
 protected:
  SceneHost host;
  platform::Stage& stage() { return host.stage(); }
};

// ---- tap

TEST_F(ScriptRunnerTest, TapWaitsThroughTheInputLock) {
  host.main()->mouseChildren = false;
  // The unlock comes from a timer on the stage, so it can only happen if the waiting `tap` itself
  // lets game time pass.
  stage().setTimeout(500, [&] { host.main()->mouseChildren = true; });
  platform::replay::RunResult r = host.play("tap button\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.taps, 1);
  EXPECT_GE(stage().now(), 500);
  // Two frames at 30 frames a second are about 66.7 ms, so the tap has to come before about 566.7
  // ms. This catches a runner that looks for the unlock too rarely.
  EXPECT_LT(stage().now(), 500 + 2 * 1000.0 / 30) << "tapped within a frame of the unlock";
}

TEST_F(ScriptRunnerTest, TapWaitsForAClipThatIsNotThereYet) {
  stage().setTimeout(300, [&] {
    platform::ClipPtr late = stage().create("Btn", "late");
    late->setPosition(200, 200);
    // This handler adds 10 while the scene's button adds 1, so a total of 10 shows that the late
    // clip was tapped once and the button was not.
    late->onTap([&](const PointerEvent&) { host.taps += 10; });
    host.main()->addChild(late);
  });
  platform::replay::RunResult r = host.play("tap late\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.taps, 10);
}

struct TapFailure {
  const char* name;
  std::function<void(SceneHost&)> setUp;
  const char* script;
  const char* message;
};

class TapFailures : public ::testing::TestWithParam<TapFailure> {};

// Runs each row on a host of its own, so a clip hidden or moved by one row cannot affect another.
// The tap count must stay 0 as well, since a failed tap must not reach the button's handler.
TEST_P(TapFailures, NameTheLineAndTheReason) {
  SceneHost host;
  if (GetParam().setUp) GetParam().setUp(host);
  platform::replay::RunResult r = host.play(GetParam().script);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, GetParam().message);
  EXPECT_EQ(host.taps, 0) << "nothing was tapped";
}

// The rows go through the different reasons a tap can be refused. Those that wait report the time
// limit and the last obstacle. The ambiguous path and the press that moves its clip fail without
// the "waited" wording, because more game time would not help them.
INSTANTIATE_TEST_SUITE_P(
    Table, TapFailures,
    ::testing::Values(
        TapFailure{"lock", [](SceneHost& h) { h.main()->mouseEnabled = false; }, "timeout 1000\ntap button\n",
                   "t.replay:2: waited 1000 ms of game time for 'button' to be tappable: input is locked"},
        TapFailure{"covered", nullptr, "timeout 100\ntap under\n",
                   "t.replay:2: waited 100 ms of game time for 'under' to be tappable: 'under' is covered: a tap at "
                   "(430, 130) would land on cover"},
        TapFailure{"no handler", nullptr, "timeout 0\ntap knob\n",
                   "t.replay:2: waited 0 ms of game time for 'knob' to be tappable: neither 'knob' nor a clip above it "
                   "has a tap handler"},
        TapFailure{"hidden", [](SceneHost& h) { h.clip("button")->setVisible(false); }, "timeout 0\ntap button\n",
                   "t.replay:2: waited 0 ms of game time for 'button' to be tappable: 'button' is hidden"},
        TapFailure{"hidden parent",
                   [](SceneHost& h) {
                     // The twin gets a handler so that its hidden parent is the only obstacle
                     // left. Without one, the missing handler would be a second reason for
                     // refusing the tap.
                     h.clip("left/twin")->onTap([](const PointerEvent&) {});
                     h.clip("left")->setVisible(false);
                   },
                   "timeout 0\ntap left/twin\n",
                   "t.replay:2: waited 0 ms of game time for 'left/twin' to be tappable: 'left/twin' is inside left, "
                   "which is hidden"},
        TapFailure{"missing step", nullptr, "timeout 0\ntap left/nothing\n",
                   "t.replay:2: waited 0 ms of game time for 'left/nothing' to be tappable: no clip at 'left/nothing': "
                   "left has no child named 'nothing'"},
        TapFailure{"ambiguous", nullptr, "tap //twin\n",
                   "t.replay:1: '//twin' is ambiguous: 2 clips have that name: left/twin right/twin"},
        TapFailure{"none of that name", nullptr, "timeout 0\ntap //ghost\n",
                   "t.replay:2: waited 0 ms of game time for '//ghost' to be tappable: no clip named 'ghost' is on "
                   "the stage"},
        TapFailure{
            "moved away by the press",
            [](SceneHost& h) { h.clip("button")->onPress([&h](const PointerEvent&) { h.clip("button")->setX(700); }); },
            "tap button\n",
            "t.replay:1: tap 'button': after the press the release at (130, 130) would land on "
            "nothing"}),
    [](const auto& c) {
      // GoogleTest accepts only letters, digits and underscores in the name of a parameterised
      // test, so "hidden parent" becomes "hidden_parent". Row names must also stay unique after
      // this replacement.
      std::string n = c.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(ScriptRunnerTest, AmbiguousPathFailsAtOnceWithoutWaiting) {
  platform::replay::RunResult r = host.play("tap //twin\n");
  EXPECT_FALSE(r.ok);
  // The clock has not moved at all, although this script sets no `timeout 0`. An ambiguous path is
  // therefore reported before the tap starts to wait.
  EXPECT_EQ(stage().now(), 0) << "a script fault, not a matter of time";
}

TEST_F(ScriptRunnerTest, AnywherePathFindsTheOneClipThenGoesBelowIt) {
  // `//left/twin` looks for `left` anywhere on the stage and then takes its child `twin`. That
  // makes it unambiguous, while `//twin` alone matches a clip under both `left` and `right`.
  host.clip("left/twin")->onTap([&](const PointerEvent&) { host.taps += 100; });
  platform::replay::RunResult r = host.play("tap //left/twin\nexpect frame //counter == 1\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.taps, 100);
}

TEST_F(ScriptRunnerTest, TapReachesAClipThroughTheVisiblePartOfIt) {
  // The cover leaves the right-hand strip of `under` free (under spans 400..460, cover 380..580):
  // move the cover so that only the left half of `under` is covered.
  host.clip("cover")->setX(300);
  // The cover is 200 pixels wide, so a scale of 0.6 leaves 120 and it now ends at 420. The part of
  // `under` from 420 to 460 is free, and the pointer check below requires the tap to have landed
  // there.
  host.clip("cover")->setScaleX(0.6);  // 300..420
  platform::replay::RunResult r = host.play("tap under\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.taps, 1);
  EXPECT_GT(stage().pointer().x, 420);
}

// A room with an item of its own lying on its middle: `tap room` taps the room, not the item; a
// room the item covers whole is still reached through it.
TEST(TapOnAClipWithAPartOfItsOwn, TapsTheClipItselfWhereItCan) {
  using namespace testing_support;
  // A 60-pixel item fills 70 to 130 of the room, so its middle is covered but there is free room
  // around it: one room tap, no item tap. A 200-pixel item leaves nothing free, so the tap lands
  // on the item and bubbles up, and both handlers run once.
  struct Case {
    double itemSize;  // the item's side, centred on the room's middle (the room is 200 wide)
    int roomTaps, itemTaps;
  } cases[] = {{60, 1, 0}, {200, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemSize);
    platform::Library lib;
    lib.root = "Main";
    platform::Symbol item = symbol("Item", 1);
    rect(item, 0, 0, c.itemSize, c.itemSize);
    platform::Symbol room = symbol("Room", 1);
    rect(room, 0, 0, 200, 200);
    // Half the item's side is taken from the room's middle: 100 - 30 = 70 for the small item and
    // 100 - 100 = 0 for the large one.
    place(room, "Item", "item", 1, 1, 100 - c.itemSize / 2, 100 - c.itemSize / 2);
    platform::Symbol main = symbol("Main", 1);
    place(main, "Room", "room", 1, 1, 100, 100);
    for (auto* sym : {&item, &room, &main}) lib.add(*sym);
    replay_test::SceneHost host(lib);
    int roomTaps = 0, itemTaps = 0;
    host.clip("room")->onTap([&](const PointerEvent&) { ++roomTaps; });
    host.clip("room/item")->onTap([&](const PointerEvent&) { ++itemTaps; });
    platform::replay::RunResult r = host.play("tap room\n");
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(roomTaps, c.roomTaps);  // the room's handler also runs when the tap bubbles up from the item
    EXPECT_EQ(itemTaps, c.itemTaps);
  }
}

TEST_F(ScriptRunnerTest, TryTapNeverFails) {
  // The first three lines meet a clip without a handler, an ambiguous path and a missing clip.
  // Each is passed over, and the last line still taps the button, which gives the single tap.
  platform::replay::RunResult r = host.play("try-tap knob\ntry-tap //twin\ntry-tap nothing\ntry-tap button\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.taps, 1);
  EXPECT_EQ(stage().now(), 0) << "try-tap does not wait";
}

// ---- repeat and expect

TEST_F(ScriptRunnerTest, RepeatRunsItsBodyUntilTheConditionHolds) {
  // This handler does its own counting, and the expected total of one per tap holds because it
  // takes the place of the scene's handler on the button. Moving the counter on by a frame is what
  // lets the `until` condition come true.
  host.clip("button")->onTap([&](const PointerEvent&) {
    ++host.taps;
    host.clip("counter")->nextFrame();
  });
  platform::replay::RunResult r = host.play(
      "repeat 10 until frame counter == 4\n"
      "  tap button\n"
      "end\n"
      "expect label counter == c1\n"
      "repeat 5 until frame counter == 20\n"
      "  tap button\n"
      "end\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 5);
  EXPECT_EQ(r.message, "t.replay:5: after 5 rounds frame counter == 20 still does not hold: it is '9'");
  EXPECT_EQ(host.taps, 3 + 5);
}

TEST_F(ScriptRunnerTest, RepeatWhoseConditionHoldsRunsNoRound) {
  // The scene starts on `s1`, so the condition already holds. It is checked before the first
  // round, and the body never runs.
  platform::replay::RunResult r = host.play("repeat 3 until screen == s1\n  tap button\nend\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.taps, 0);
}

TEST_F(ScriptRunnerTest, FailureInsideARepeatNamesTheBodyLineAndTheRound) {
  host.clip("button")->onTap([&](const PointerEvent&) {
    ++host.taps;
    // The button hides itself on the second tap, so rounds 1 and 2 succeed and round 3 finds it
    // hidden. With `timeout 0` the failure comes without waiting.
    if (host.taps == 2) host.clip("button")->setVisible(false);
  });
  platform::replay::RunResult r = host.play("timeout 0\nrepeat 5 until frame counter == 9\n  tap button\nend\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(r.message,
            "t.replay:3: waited 0 ms of game time for 'button' to be tappable: 'button' is hidden (in round 3 of "
            "the repeat at line 2)");
}

TEST_F(ScriptRunnerTest, ExpectFailureNamesItsLineAndWhatWasFound) {
  platform::replay::RunResult r = host.play("expect screen == s1\nexpect locked == 0\nexpect screen == s2\nwait 10\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(r.message, "t.replay:3: expected screen == s2, but screen is 's1'");
}

TEST_F(ScriptRunnerTest, ExpectOfAMissingClipSaysSo) {
  platform::replay::RunResult r = host.play("expect visible //ghost == 1\n");
  EXPECT_EQ(r.message, "t.replay:1: expect visible //ghost: no clip named 'ghost' is on the stage");
}

TEST_F(ScriptRunnerTest, QueriesAnswerPlainly) {
  // The knob and `left/twin` get tap handlers so that `clickable` has to answer 0 because of the
  // mouse switches, and not because a handler is missing.
  host.clip("knob")->onTap([](const PointerEvent&) {});
  host.clip("knob")->mouseEnabled = false;
  host.clip("left")->mouseChildren = false;
  host.clip("left/twin")->onTap([](const PointerEvent&) {});
  host.clip("anim")->setVisible(false);
  host.main()->gotoAndStop(2);
  platform::replay::RunResult r = host.play(
      "expect screen == s2\n"
      "expect label counter == c1\n"
      "expect frame counter == 1\n"
      "expect visible anim == 0\n"
      "expect visible counter == 1\n"
      "expect clickable button == 1\n"
      "expect clickable knob == 0\n"       // takes no pointer input
      "expect clickable counter == 0\n"    // no handler
      "expect clickable left/twin == 0\n"  // its parent keeps it from pointer input
      "expect text caption == hello there\n"
      "expect locked == 0\n"
      "expect banner == 0\n"
      "expect browser ==\n"
      "expect exited == 0\n"
      "expect screen != s1\n");
  ASSERT_TRUE(r.ok) << r.message;
}

// Each switch is turned off alone, and either one is enough for `locked` to answer 1. A button can
// still answer 1 to `clickable` during the lock, so a script that needs both facts has to ask for
// both.
TEST_F(ScriptRunnerTest, TheLockIsEitherSwitchOfTheMainClip) {
  host.main()->mouseEnabled = false;
  EXPECT_TRUE(host.play("expect locked == 1\n").ok);
  host.main()->mouseEnabled = true;
  host.main()->mouseChildren = false;
  EXPECT_TRUE(host.play("expect locked == 1\nexpect clickable button == 1\n").ok)
      << "the lock is asked for by `locked`, not by `clickable`";
}

TEST_F(ScriptRunnerTest, TextOfAClipThatIsNoTextFieldFails) {
  platform::replay::RunResult r = host.play("expect text button == x\n");
  EXPECT_EQ(r.message, "t.replay:1: expect text button: 'button' is not a text field");
}

// ---- time, events, faults and the end of the app

TEST_F(ScriptRunnerTest, WaitLetsGameTimePassAndTheTimelinesPlay) {
  // At 30 frames a second, 500 ms are 15 frames, so the clip goes from frame 1 to frame 16, past
  // the label `a2`.
  platform::replay::RunResult r =
      host.play("expect label anim == a1\nwait 500\nexpect label anim == a2\nexpect frame anim == 16\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_DOUBLE_EQ(stage().now(), 500);
}

TEST_F(ScriptRunnerTest, ServiceEventsReachTheGameInsideRunAfterTheCommand) {
  // Handlers and frame actions write to one list, so their order can be compared. The "action"
  // entry has to come straight after its network event and before the key press of a later line.
  std::vector<std::string> seen;
  auto sub = host.services().network.onChange([&] {
    bool any = false;
    for (const auto& i : host.services().network.interfaces()) any = any || i.active;
    seen.push_back(any ? "on" : "off");
    // Frame actions registered by a handler run when the delivery's handleEvent() ends: proof that
    // the delivery ran inside stage.handleEvent.
    host.clip("counter")->addFrameScript(1, [&] { seen.push_back("action"); });
  });
  auto key =
      host.services().lifecycle.onKeyPressed([&](const platform::KeyPress& k) { seen.push_back("key " + k.key); });
  platform::replay::RunResult r = host.play("network off\nexpect locked == 0\nkey Back\nnetwork on\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(seen, (std::vector<std::string>{"off", "action", "key Back", "on", "action"}));
}

TEST_F(ScriptRunnerTest, ServiceSteeringThatFindsNothingToDoFails) {
  // The first line only sets how later loads will be answered. No load has been asked for, so the
  // second line has nothing to complete and fails instead of passing silently.
  platform::replay::RunResult r = host.play("interstitial wait\ninterstitial load-now\n");
  EXPECT_EQ(r.message, "t.replay:2: interstitial load-now: no interstitial load is waiting");
}

TEST_F(ScriptRunnerTest, AnArtworkFaultFailsTheLineThatMetIt) {
  stage().setTimeout(200, [&] { stage().reportError("clip 'm3' has no label 'a4'"); });
  platform::replay::RunResult r = host.play("wait 100\nwait 1000\nwait 100\n");
  EXPECT_EQ(r.message, "t.replay:2: artwork fault: clip 'm3' has no label 'a4'");
  EXPECT_LT(stage().now(), 300) << "the wait stops at the fault";
}

TEST_F(ScriptRunnerTest, AFaultBeforeTheFirstLineIsReportedAsSuch) {
  // The fault is reported before `play()` is called, so no script line can be blamed and the
  // message has no line number.
  stage().reportError("symbol 'X' is not in the artwork");
  platform::replay::RunResult r = host.play("wait 10\n");
  EXPECT_EQ(r.message, "t.replay: at start-up, before the first line: artwork fault: symbol 'X' is not in the artwork");
}

TEST_F(ScriptRunnerTest, AfterTheAppExitsOnlyRestartOrExpectMayFollow) {
  host.wire = [](SceneHost& h) {
    h.clip("button")->onTap([&h](const PointerEvent&) { h.services().appExit.exitNow(); });
  };
  host.rewire();
  platform::replay::RunResult r = host.play("tap button\nexpect exited == 1\nrestart\ntap button\nwait 10\n");
  EXPECT_EQ(r.message, "t.replay:5: the app has exited (at line 4); only 'restart' or 'expect' may follow");
  EXPECT_EQ(host.restarts, 1);
}

TEST_F(ScriptRunnerTest, RestartBuildsTheAppAgain) {
  // The main clip is moved to its second frame first, so that finding `s1` after `restart` proves
  // the scene was rebuilt. The tap then shows that the new button has its handler.
  host.main()->gotoAndStop(2);
  platform::replay::RunResult r = host.play("expect screen == s2\nrestart\nexpect screen == s1\ntap button\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(host.restarts, 1);
  EXPECT_EQ(host.taps, 1);
}

TEST_F(ScriptRunnerTest, AThrowingHandlerFailsTheLine) {
  // The exception must not leave `play()`. It becomes an ordinary failed result with the
  // exception's own text, blamed on the line whose tap ran the handler.
  host.clip("button")->onTap([](const PointerEvent&) { throw std::out_of_range("object 200"); });
  platform::replay::RunResult r = host.play("wait 1\ntap button\n");
  EXPECT_EQ(r.message, "t.replay:2: the program threw an exception: object 200");
}

TEST_F(ScriptRunnerTest, ScreenshotWithoutARendererSaysSo) {
  platform::replay::RunResult r = host.play("screenshot x.png\n");
  EXPECT_EQ(r.message, "t.replay:1: screenshot x.png: this build has no picture renderer");
}

// ---- press, move, drag

TEST_F(ScriptRunnerTest, DragMovesAFingerAStepAFrameThroughTheCentres) {
  std::vector<platform::Point> moves;
  host.clip("knob")->onPress([&](const PointerEvent&) { host.clip("knob")->startDrag(); });
  stage().addPointerListener(platform::Stage::PointerKind::Move, [&](platform::Point p) { moves.push_back(p); });
  bool released = false;
  // The release listener stops the drag, so the knob stays where the last move put it and its
  // position can be checked afterwards.
  stage().addPointerListener(platform::Stage::PointerKind::Up, [&](platform::Point) {
    released = true;
    host.clip("knob")->stopDrag();
  });
  platform::replay::RunResult r = host.play("drag knob button\n");
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_TRUE(released);
  ASSERT_FALSE(moves.empty());
  // From the knob's centre (80, 430) to the button's (130, 130).
  EXPECT_DOUBLE_EQ(moves.back().x, 130);
  EXPECT_DOUBLE_EQ(moves.back().y, 130);
  double longest = 0;
  // The first step is measured from the press point, the knob's centre, so a first jump that is
  // too long is caught as well. The path is about 304 pixels long (50 across, 300 up).
  platform::Point prev{80, 430};
  for (auto p : moves) {
    longest = std::max(longest, std::hypot(p.x - prev.x, p.y - prev.y));
    prev = p;
  }
  // The small allowance is for rounding in the distances, since a full step can come out a hair
  // above the limit.
  EXPECT_LE(longest, platform::replay::Runner::kStepPixels + 1e-9);
  EXPECT_NEAR(stage().ticks(), moves.size() + 1, 1) << "one step a frame";
  // The finger travels from x 80 to 130, and the knob moves by the same 50 pixels, from 50 to 100.
  // It keeps its offset from the finger and does not jump to it.
  EXPECT_NEAR(host.clip("knob")->x(), 100, 1e-9) << "the dragged knob followed the finger";
}

TEST_F(ScriptRunnerTest, PressMoveAndReleaseAreThreeLines) {
  std::vector<std::string> seen;
  stage().addPointerListener(platform::Stage::PointerKind::Down, [&](platform::Point) { seen.push_back("down"); });
  stage().addPointerListener(platform::Stage::PointerKind::Up, [&](platform::Point p) {
    seen.push_back("up at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
  });
  // `release` names no clip, so the pointer goes up where `move` left it: the counter's centre at
  // (620, 320).
  platform::replay::RunResult r = host.play("press knob\nmove //counter\nrelease\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "up at 620,320"}));
}

TEST_F(ScriptRunnerTest, DragToAMissingClipReleasesAndFails) {
  bool released = false;
  stage().addPointerListener(platform::Stage::PointerKind::Up, [&](platform::Point) { released = true; });
  // The press on the knob has already happened when the target turns out to be missing. The
  // pointer must still go up, or the scene would be left with a finger held down.
  platform::replay::RunResult r = host.play("drag knob nothing\n");
  EXPECT_EQ(r.message, "t.replay:1: drag: no clip at 'nothing': the main clip has no child named 'nothing'");
  EXPECT_TRUE(released);
}

// ---- the host's own words

TEST_F(ScriptRunnerTest, HostWordsAreAskedOfTheHostAndMayUseTheDriversTaps) {
  // New words must be added to `words` before `play()` so that the script can use them. The
  // declared argument kinds say what may follow the word, here one clip path.
  host.words.commands.push_back({"tap-twice", {{platform::replay::ArgKind::Path, "a clip path"}}});
  host.words.queries.push_back({"taps", {}});
  host.onCommand = [](const platform::replay::Command& c, platform::replay::Actions& a) {
    // A failed first tap is returned at once, so its reason becomes the reason of the whole
    // command and the second tap is not tried.
    if (platform::replay::StepResult r = a.tap(c.args[0]); !r) return r;
    return a.tap(c.args[0]);
  };
  host.onQuery = [&](const std::string&, const std::vector<std::string>&) {
    return platform::replay::QueryResult::answer(std::to_string(host.taps));
  };
  platform::replay::RunResult r = host.play("tap-twice button\nexpect taps == 2\nexpect taps == 3\n");
  EXPECT_EQ(r.message, "t.replay:3: expected taps == 3, but taps is '2'");
}

}  // namespace

namespace {

TEST(ScriptRunnerIncludes, AFailureInAnIncludedFileNamesThatFile) {
  replay_test::SceneHost host;
  platform::replay::Vocabulary v = platform::replay::driverVocabulary();
  // Stands in for the file system: the return value says whether the file exists, and only this
  // one path does. The text is filled in either way.
  auto files = [](const std::string& path, std::string& text, std::string&) {
    text = "wait 10\nexpect screen == s2\n";
    return path == "routes/r.route";
  };
  // Input is not locked, so round 1 runs the included lines and fails at the second of them. The
  // message needs two positions: the included file for the failing line and `main.replay:1` for
  // the loop around it.
  platform::replay::ParseResult parsed = platform::replay::parseReplay(
      "repeat 1 until locked == 1\n  include routes/r.route\nend\n", "main.replay", v, files);
  // `parsed.script` is dereferenced below, so a parse error has to end the test here.
  ASSERT_TRUE(parsed.ok()) << parsed.errors.front();
  platform::replay::Runner runner(host);
  platform::replay::RunResult r = runner.run(*parsed.script);
  EXPECT_EQ(r.file, "routes/r.route");
  EXPECT_EQ(r.line, 2);
  EXPECT_EQ(r.message,
            "routes/r.route:2: expected screen == s2, but screen is 's1' (in round 1 of the repeat at main.replay:1)");
}

}  // namespace

namespace {

// A second row of the same name would never be reached: the first one answers every line.
TEST(ReplayWordTables, EachNameHasOneRow) {
  // The prefix keeps commands and queries apart, so one word may serve as both without counting as
  // a duplicate.
  auto names = [](const platform::replay::Vocabulary& v) {
    std::vector<std::string> out;
    for (const auto& s : v.commands) out.push_back("command " + s.name);
    for (const auto& s : v.queries) out.push_back("query " + s.name);
    return out;
  };
  for (const auto& [table, words] : {std::pair{"driver", names(platform::replay::driverVocabulary())},
                                     std::pair{"game", names(app::gameVocabulary())}}) {
    // The set is new for each table, so a name found in both the driver's and the game's table is
    // not reported. `insert().second` is false when the name was already there.
    std::set<std::string> seen;
    for (const auto& w : words) EXPECT_TRUE(seen.insert(w).second) << table << " table: " << w << " twice";
  }
}

}  // namespace
