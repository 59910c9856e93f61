// The main clip's artwork keeps the contract the shell and the panel code rely on, and stays
// usable on a phone: every button of every screen is at least 48 pixels and takes the tap at its
// centre, and no text is smaller than 14 pixels.
#include <set>
#include <string>
#include <vector>

#include "tests/unit/shell/shell_fixture.h"

namespace shell_test {
namespace {

// A missing clip is already reported by find(), so the return only keeps the null pointer from
// being used. The checks are EXPECTs, so one bad button doesn't hide the results of those after it
// in a loop.
void expectTapTarget(ShellTest& t, const std::string& path) {
  platform::ClipPtr c = t.find(path);
  if (!c) return;
  platform::Rect b = c->worldBounds();
  EXPECT_GE(b.w, 48) << path;
  EXPECT_GE(b.h, 48) << path;
  EXPECT_TRUE(t.reachable(path)) << path << " does not take a tap at its centre";
}

// The screens are visited in playing order within one run, because find() looks a path up on the
// screen the main clip is showing.
TEST_F(ShellTest, EveryButtonOfEveryScreenIsLargeAndReachable) {
  launchToPlayPage();
  for (const char* b : {"play_btn", "rateBtn"}) expectTapTarget(*this, b);
  tap("play_btn");
  for (const char* b : {"next_btns", "PpBtn", "rateBtn"}) expectTapTarget(*this, b);
  tap("next_btns");
  ASSERT_EQ(screen(), "a6");
  for (const char* b : {"HOMEBTN", "walk_btn", "mute_btn", "MainGameMc/pannals/Up_Arr", "MainGameMc/pannals/Down_Arr"})
    expectTapTarget(*this, b);
  platform::ClipPtr level = find("MainGameMc");
  // Each of these buttons is made visible just for its own check. Hiding it again keeps it from
  // taking the tap meant for the next one.
  for (const char* b : {"RightBtn", "LeftBtn", "UpBtn", "DownBtn", "CloseBtn"}) {
    level->child(b)->setVisible(true);
    expectTapTarget(*this, std::string("MainGameMc/") + b);
    level->child(b)->setVisible(false);
  }
  struct Panel {
    const char* name;
    std::vector<const char*> buttons;
  } panels[] = {{"INT_PAL", {"INT_OK"}},
                {"WALK_PAL", {"VID_YES", "VID_NO"}},
                {"MENU_PAL", {"CLS_BTN", "rateBtn", "bg_snd", "e_snd"}}};
  // A panel has to do two things while visible: let its own buttons take the tap, and cover
  // HOMEBTN beneath it. It is hidden before the next panel is shown, otherwise the two could cover
  // each other's buttons.
  for (const Panel& p : panels) {
    find(p.name)->setVisible(true);
    for (const char* b : p.buttons) expectTapTarget(*this, std::string(p.name) + "/" + b);
    EXPECT_FALSE(reachable("HOMEBTN")) << p.name << " leaves the game beneath it reachable";
    find(p.name)->setVisible(false);
  }
  stage.handleEvent([&] { shell().FIN_LEV_FUN(); });  // straight to the score page
  ASSERT_EQ(screen(), "a7");
  for (const char* b : {"again_btn", "rateBtn"}) expectTapTarget(*this, b);
}

// The window, the close button and one collected item are set up by hand, without playing the
// level. The array has to be filled before ARRANGE_FUN runs, since md5 is the slot expected within
// reach afterwards.
TEST_F(ShellTest, TheExamineWindowLeavesThePanelAndTheCloseButtonWithinReach) {
  startAtLevel(1);
  platform::ClipPtr level = find("MainGameMc");
  stage.handleEvent([&] {
    level->child("InWind")->gotoAndStop("a1");
    level->child("CloseBtn")->setVisible(true);
    globe().array = {5};
    shell().ARRANGE_FUN();
  });
  EXPECT_TRUE(reachable("MainGameMc/CloseBtn"));
  EXPECT_TRUE(reachable("MainGameMc/pannals/content/md5"));
  EXPECT_TRUE(reachable("MainGameMc/pannals/Down_Arr"));
}

TEST(MainArtwork, TextsAreAtLeast14Pixels) {
  for (const auto& [name, s] : artwork().symbols()) {
    // The library holds the artwork of all of assets, so symbols from other directories are passed
    // over here. Fixed texts in shapes and live text fields are separate item kinds and are
    // checked separately.
    if (s.file.find("assets/main/") == std::string::npos) continue;
    for (const platform::Item& item : s.items) {
      if (item.shape && item.shape->kind == platform::ShapeKind::Text) {
        EXPECT_GE(item.shape->fontSize, 14)
            << s.file << ":" << s.line << " " << name << " \"" << item.shape->text << "\"";
      }
      if (item.textField) {
        EXPECT_GE(item.textField->fontSize, 14) << name << " field " << item.name;
      }
    }
  }
}

// Slots count from 1 and markers from 0, so md1 goes with nn0 and md112 with nn111.
TEST(MainArtwork, ThePanelHasASlotAndAMarkerForEveryItem) {
  const platform::Library& lib = artwork();
  const platform::Symbol* content = lib.find("PanelContent");
  ASSERT_NE(content, nullptr);
  std::set<std::string> names;
  for (const platform::Item& item : content->items) names.insert(item.name);
  // Only these slots may hold a child named stxt. The comparison below works both ways: a listed
  // slot without it fails, and so does an unlisted slot that has it.
  const std::set<int> pieced = {10, 21, 23, 32, 57, 58, 94, 97};
  for (int k = 1; k <= 112; ++k) {
    EXPECT_TRUE(names.count("md" + std::to_string(k))) << k;
    EXPECT_TRUE(names.count("nn" + std::to_string(k - 1))) << k - 1;
    const platform::Symbol* slot = nullptr;
    for (const platform::Item& item : content->items)
      if (item.name == "md" + std::to_string(k)) slot = lib.find(item.symbol);
    ASSERT_NE(slot, nullptr) << k;
    EXPECT_EQ(slot->frameCount, 2) << k;
    bool hasCount = false;
    for (const platform::Item& item : slot->items) hasCount |= item.name == "stxt";
    EXPECT_EQ(hasCount, pieced.count(k) > 0) << k;
  }
  const platform::Symbol* called = lib.find("Called");
  ASSERT_NE(called, nullptr);
  EXPECT_EQ(called->frameCount, 112);
  const platform::Symbol* inner = lib.find("InWind");
  ASSERT_NE(inner, nullptr);
  EXPECT_TRUE(inner->frameOf("empty").has_value());
  // Label and frame number must agree, so a7 has to sit on frame 7. A missing label gives an empty
  // optional, which equals no number and fails too.
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(inner->frameOf("a" + std::to_string(i)), i);
  const platform::Symbol* ads = lib.find("AdsPanel");
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->frameOf("a1"), 1);
  EXPECT_EQ(ads->frameOf("a2"), 2);
  EXPECT_EQ(ads->frameOf("a4"), 88);
}

TEST(MainArtwork, TheMarkersStackTwoColumnsOfSevenAPage) {
  const platform::Symbol* content = artwork().find("PanelContent");
  ASSERT_NE(content, nullptr);
  // A marker that isn't found gives a default Transform, so a missing name shows up as a wrong
  // position.
  auto at = [&](int i) {
    for (const platform::Item& item : content->items)
      if (item.name == "nn" + std::to_string(i)) return item.transformAt(1);
    return platform::Transform{};
  };
  EXPECT_EQ(at(0).y, at(1).y);
  EXPECT_LT(at(0).x, at(1).x);
  // With two markers to a row, nn14 is the first of the eighth row, which is the first row of the
  // second page.
  EXPECT_NEAR(at(14).y - at(0).y, 390, 0.01) << "the next page starts one scroll step lower";
  // The 112 markers fill eight pages of 14. nn97 closes the seventh page and nn111 the eighth, so
  // the step must still hold at the very end.
  EXPECT_NEAR(at(111).y - at(97).y, 390, 0.01);
  EXPECT_LT(at(12).y + 24, 430) << "the last row of a page ends inside the window";
}

}  // namespace
}  // namespace shell_test
