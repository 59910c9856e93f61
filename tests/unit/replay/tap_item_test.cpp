// `tap-item K` turns the inventory panel's pages until the slot can be tapped.
#include <gtest/gtest.h>

#include "app/game_queries.h"
#include "tests/unit/replay/replay_scene.h"

namespace {

using platform::PointerEvent;

// A panel of three pages, 600 pixels apart, showing page 1 at the start. Only the page shown lies
// on the stage. Each arrow slides the strip for 300 ms with input locked, and is hidden at its end.
platform::Library panelLibrary() {
  using namespace testing_support;
  // The strip starts at y -600, so `md5` at 700 shows at 100, while `md1` lies at -500 and `md9`
  // at 700. Showing page n therefore means placing the strip at -600 * n.
  platform::Library lib;
  lib.root = "Main";
  platform::Symbol btn = symbol("Btn", 1);
  rect(btn, 0, 0, 60, 60);
  platform::Symbol strip = symbol("Strip", 1);
  place(strip, "Btn", "md1", 1, 1, 0, 100);   // page 0
  place(strip, "Btn", "md5", 1, 1, 0, 700);   // page 1
  place(strip, "Btn", "md9", 1, 1, 0, 1300);  // page 2
  platform::Symbol main = symbol("Main", 1);
  place(main, "Strip", "content", 1, 1, 100, -600);
  place(main, "Btn", "Up_Arr", 1, 1, 700, 20);
  place(main, "Btn", "Down_Arr", 1, 1, 700, 400);
  for (auto* s : {&btn, &strip, &main}) lib.add(*s);
  return lib;
}

// A working model of the panel. `wire` connects the slots and arrows, an arrow tap calls `turn()`,
// and `tapped` and `turns` record what the command did.
class TapItem : public ::testing::Test {
 protected:
  replay_test::SceneHost host{panelLibrary()};
  // Must agree with the strip's starting position in `panelLibrary()`, because `turn()` works out
  // the next position from this number.
  int page = 1;
  int turns = 0;
  std::vector<int> tapped;

  TapItem() {
    host.words = app::gameVocabulary();
    // Every host command is passed to `tapInventoryItem()` without looking at its name, so these
    // scripts may use no other game command.
    host.onCommand = [this](const platform::replay::Command& c, platform::replay::Actions& a) {
      return app::tapInventoryItem(host.stage(), c.args[0], a);
    };
    host.wire = [this](replay_test::SceneHost& h) {
      for (int k : {1, 5, 9})
        h.clip("content/md" + std::to_string(k))->onTap([this, k](const PointerEvent&) { tapped.push_back(k); });
      h.clip("Up_Arr")->onTap([this](const PointerEvent&) { turn(-1); });
      h.clip("Down_Arr")->onTap([this](const PointerEvent&) { turn(+1); });
    };
    host.rewire();
  }

  // Has no limit of its own. `page` stays within 0 to 2 because the arrow that would lead further
  // is hidden once a slide ends, and input is locked until then.
  void turn(int by) {
    ++turns;
    page += by;
    // Locks input for the length of the slide, so the command has to wait before it can tap the
    // next arrow or the slot.
    host.main()->mouseChildren = false;
    platform::TweenOptions tween;
    tween.seconds = 0.3;
    // For page 2 this is -1200, which brings `md9` from 1300 to 100, the same height at which
    // `md5` stood on page 1.
    tween.y = -600.0 * page;
    tween.onComplete = [this] {
      host.main()->mouseChildren = true;
      host.clip("Up_Arr")->setVisible(page > 0);
      host.clip("Down_Arr")->setVisible(page < 2);
    };
    host.stage().tweens().to(host.clip("content"), tween);
  }
};

TEST_F(TapItem, TapsASlotOnThePageShownWithoutTurning) {
  platform::replay::RunResult r = host.play("tap-item 5\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(tapped, std::vector<int>{5});
  EXPECT_EQ(turns, 0);
}

TEST_F(TapItem, TurnsDownThenUpUntilTheSlotIsOnThePage) {
  platform::replay::RunResult r = host.play("tap-item 9\ntap-item 1\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(tapped, (std::vector<int>{9, 1}));
  EXPECT_EQ(page, 0);
  EXPECT_EQ(turns, 1 + 2) << "one page down to 9; down is hidden on the last page, so two up to 1";
}

TEST_F(TapItem, AnItemNotInThePanelFailsNamingIt) {
  // The limit set by `timeout` also holds for the host's own command: the message reports the 100
  // ms given here.
  platform::replay::RunResult r = host.play("timeout 100\ntap-item 7\n");
  EXPECT_EQ(r.message,
            "t.replay:2: waited 100 ms of game time for item 7 in the inventory panel: no clip named 'md7' is on "
            "the stage");
}

}  // namespace
