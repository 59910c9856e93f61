// The level artwork check reads what a script wires and names what the artwork lacks.
#include <gtest/gtest.h>

#include <functional>

#include "packages/Level_Class/LevelArtworkCheck.h"
#include "platform/assets/artwork_loader.h"
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

// The test level's script against a library.
std::vector<std::string> checkTestLevel(const platform::Library& lib) {
  // The objects are declared in order of need: the game takes the stage and storage, and the level
  // takes the game. They are destroyed in reverse, so nothing outlives what it was given. The
  // messages are returned as plain strings and do not depend on them.
  platform::Stage stage(lib);
  platform::HeadlessServices services;
  platform::MemoryStorage storage;
  game::Game g(stage, services.bundle(&storage), storage);
  TestLevel level(g);
  return game::checkLevelArtwork(level, lib);
}

// The symbol is copied, every item of that name is removed whatever its frames, and the copy is
// added back under the same name in place of the old one. The symbol must exist, since the result
// of find is dereferenced. A child name that matches nothing leaves the symbol as it was.
void dropChild(platform::Library& lib, const std::string& symbol, const std::string& child) {
  platform::Symbol s = *lib.find(symbol);
  std::erase_if(s.items, [&](const platform::Item& it) { return it.name == child; });
  lib.add(s);
}
void dropLabel(platform::Library& lib, const std::string& symbol, const std::string& label) {
  platform::Symbol s = *lib.find(symbol);
  std::erase_if(s.labels, [&](const platform::Label& l) { return l.name == label; });
  lib.add(s);
}
// Items are cut to end within the new length and labels beyond it are dropped, so no item or label
// reaches past the new last frame. With 2 frames, an item lasting to frame 3 ends at 2 and a label
// on frame 3 goes.
void setFrames(platform::Library& lib, const std::string& symbol, int frames) {
  platform::Symbol s = *lib.find(symbol);
  s.frameCount = frames;
  for (platform::Item& it : s.items) it.last = std::min(it.last, frames);
  std::erase_if(s.labels, [&](const platform::Label& l) { return l.frame > frames; });
  lib.add(s);
}

// No messages give an empty string, so a test can compare with "" and have every problem printed
// when it fails.
std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}

// This is the baseline for the damage tests below: since the untouched scene reports nothing,
// whatever they find comes from the damage they did.
TEST(LevelArtworkCheck, TheTestSceneHoldsEverythingItsScriptUses) {
  platform::Library lib = loadInteractionScene();
  EXPECT_EQ(joined(checkTestLevel(lib)), "");
  EXPECT_EQ(joined(game::checkPanelArtwork(lib)), "");
}

TEST(LevelArtworkCheck, NamesWhatIsMissingAndWhere) {
  struct Case {
    const char* what;
    std::function<void(platform::Library&)> damage;
    std::vector<std::string> mentions;  // all in one message
  } cases[] = {
      {"a label a close-up table names",
       [](auto& l) { dropLabel(l, "CloseUp1", "a5"); },
       {"interaction_scene.art:", "m1_1", "\"a5\""}},
      {"a skip target", [](auto& l) { dropLabel(l, "CloseUp2", "a4"); }, {"CloseUp2", "\"a4\"", "skip to"}},
      {"a target on its label's frame",
       [](auto& l) { dropChild(l, "CloseUp1", "hitMc1"); },
       {"hitMc1", "\"a3\"", "frame 6"}},
      {"a zoom shot of the range", [](auto& l) { dropChild(l, "TestScene", "m9"); }, {"TestScene", "'m9'"}},
      {"a close-up child", [](auto& l) { dropChild(l, "Zoom3", "m3_1"); }, {"zoom shot m3", "'m3_1'"}},
      {"a zoom shot's frame label", [](auto& l) { dropLabel(l, "Zoom4", "a2"); }, {"zoom shot m4", "\"a2\""}},
      {"a long-shot state", [](auto& l) { dropLabel(l, "LongShot6", "a3"); }, {"m6", "long shot", "\"a3\""}},
      {"a marker of a multi-item target", [](auto& l) { dropChild(l, "CloseUp7", "s_14"); }, {"'s_14'"}},
      {"a collectible given at a final label",
       [](auto& l) { dropChild(l, "CloseUp6", "obj9_0"); },
       {"'obj9_0'", "give"}},
      {"a scene collectible",
       [](auto& l) { dropChild(l, "TestScene", "obj23_4"); },
       {"'obj23_4'", "scene collectible"}},
      {"a dial's faces", [](auto& l) { setFrames(l, "Dial", 2); }, {"c1", "3 frames", "Dial has 2"}},
      {"a swap tile", [](auto& l) { dropChild(l, "CloseUp4", "m3"); }, {"'m3'", "swap puzzle"}},
      {"a scene clip's tap area", [](auto& l) { dropChild(l, "Scene10", "hitMc"); }, {"scene clip m10", "'hitMc'"}},
      {"an examine view", [](auto& l) { dropChild(l, "InnerWindow", "in_1"); }, {"examine view in_1", "'in_1'"}},
      {"the examine view's label", [](auto& l) { dropLabel(l, "InnerWindow", "a1"); }, {"inner window", "\"a1\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The scene is loaded anew for each case, because the damage changes the library in place and
    // would otherwise add up.
    platform::Library lib = loadInteractionScene();
    c.damage(lib);
    std::vector<std::string> problems = checkTestLevel(lib);
    ASSERT_FALSE(problems.empty());
    bool found = false;
    for (const std::string& p : problems) {
      // One message must hold all the mentions, so words scattered over several messages do not
      // pass. Further messages are allowed, as one missing piece may upset more than one thing the
      // script uses.
      bool all = true;
      for (const std::string& m : c.mentions) all = all && p.find(m) != std::string::npos;
      found = found || all;
    }
    EXPECT_TRUE(found) << joined(problems);
  }
}

TEST(LevelArtworkCheck, PanelNeedsEverySlotItsFacesAndTheFlyingPicture) {
  struct Case {
    const char* what;
    std::function<void(platform::Library&)> damage;
    const char* mention;
  } cases[] = {
      {"a slot", [](auto& l) { dropChild(l, "PanelContent", "md57"); }, "'md57'"},
      {"the count text", [](auto& l) { dropChild(l, "Slot", "stxt"); }, "stxt"},
      {"the selected face", [](auto& l) { setFrames(l, "Slot", 1); }, "frame 2"},
      {"a picture per object", [](auto& l) { setFrames(l, "Called", 100); }, "it has 100"},
      {"a button", [](auto& l) { dropChild(l, "MainGameMc", "CloseBtn"); }, "'CloseBtn'"},
      {"the closed window", [](auto& l) { dropLabel(l, "InnerWindow", "empty"); }, "\"empty\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Library lib = loadInteractionScene();
    c.damage(lib);
    // The panel check needs only the library, with no level or game. Here the mention may stand in
    // any of its messages.
    const std::string all = joined(game::checkPanelArtwork(lib));
    EXPECT_NE(all.find(c.mention), std::string::npos) << all;
  }
}

// Every slot of the test scene shows one icon, drawn by `figure` over a clear hit rect larger
// than the slot, as the rooms draw theirs.
platform::Library sceneWithIcon(const std::string& figure, const std::string& placement = "at -24 -24") {
  // The order of these lines matters: "symbol item57" is the eleventh, and the tests expect
  // messages to point there. The figure goes in after the clear hit rect, so it can be a shape or
  // a placed clip such as Bolt.
  const std::string text =
      "symbol Slot frames 2\n"
      "  rect * -30 -29.5 60 59 fill #00000000\n"
      "  round 1 -24 -24 48 48 r 6 fill #F4F1E8 stroke #1E2430 width 1\n"
      "  round 2 -27 -27 54 54 r 7 fill #F2C14E stroke #1E2430 width 3\n"
      "  place * item57 " +
      placement +
      "\n"
      "  field * stxt 2 4 22 20 size 14 hidden\n"
      "end\n"
      "symbol Bolt\n"
      "  rect * 0 0 16 8 fill #808890\n"
      "end\n"
      "symbol item57\n"
      "  rect * -4 -5.5 56 59 fill #00000000\n  " +
      figure + "\nend\n";
  platform::LoadResult icons = platform::loadArtworkText(text, "icons.art");
  EXPECT_TRUE(icons.ok()) << joined(icons.errors);
  platform::Library lib = loadInteractionScene();
  // EXPECT_TRUE records a failed parse but does not stop the function, so the library is read only
  // after a good one. The new symbols then take the place of the scene's symbols of the same name.
  if (icons.ok())
    for (const auto& [name, s] : icons.library->symbols()) lib.add(s);
  return lib;
}

// The slot's face runs from -24 to 24 and an icon must stay 4 px inside it. Placed at -24, that
// leaves 4..44 in the icon's own coordinates. A 6 px stroke adds 3 on each side: a line from 6 to
// 42 covers 3..45 and is reported, while one from 8 to 40 covers 5..43 and is not.
TEST(LevelArtworkCheck, ItemIconsKeepClearOfTheirSlotsEdges) {
  // Placement moves and scales what is measured. At -22 a figure over 4..44 lands on -18..22, past
  // the limit of 20. At -19.2 with scale 0.8 a figure over 0..48 lands on -19.2..19.2 and fits.
  // Bolt is 16 x 8, so at (30, 38) it reaches 46 both ways and goes over.
  struct Case {
    const char* what;
    std::string figure, placement;
    bool reported;
  } cases[] = {
      {"well inside, the hit rect crossing", "ellipse * 10 10 28 28 fill #806040", "at -24 -24", false},
      {"exactly 4 px in", "rect * 4 4 40 40 fill #806040", "at -24 -24", false},
      {"a fill at the left edge", "ellipse * 2 10 28 28 fill #806040", "at -24 -24", true},
      {"a stroke's half width over the margin", "line * 6 24 42 24 stroke #000000 width 6", "at -24 -24", true},
      {"the same line a little shorter", "line * 8 24 40 24 stroke #000000 width 6", "at -24 -24", false},
      {"a gradient fill fading to clear still shows", "rect * 20 2 8 20 fill linear 0 2 0 22 #00000000 #806040",
       "at -24 -24", true},
      {"a clear figure is not drawn", "rect * 0 0 48 48 fill #00000000", "at -24 -24", false},
      {"a child clip at the bottom-right", "place * Bolt at 30 38", "at -24 -24", true},
      {"a child clip at alpha 0 is not seen", "place * Bolt at 30 38 alpha 0", "at -24 -24", false},
      {"the slot's placement counts", "rect * 4 4 40 40 fill #806040", "at -22 -24", true},
      {"a smaller placement brings it clear", "rect * 0 0 48 48 fill #806040", "at -19.2 -19.2 scale 0.8", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> problems = game::checkPanelArtwork(sceneWithIcon(c.figure, c.placement));
    // A case that should pass expects no message at all, not just none about the icon, so the
    // replaced Slot must also satisfy the rest of the panel check.
    if (!c.reported) {
      EXPECT_EQ(joined(problems), "");
      continue;
    }
    // One message for the icon, however many slots show it, at the icon's own declaration.
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the file and line.
    EXPECT_EQ(problems[0].rfind("icons.art:11: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("icon item57"), std::string::npos) << problems[0];
  }
}

TEST(LevelArtworkCheck, AnIconMessageSaysWhereItDrawsAndWhereItMay) {
  // The rect covers 2..32 x 6..46 and its 2 px stroke adds 1 on each side, which gives 1..33 x
  // 5..47. It breaks the margin at the left and the bottom, and the message gives both ranges in
  // the icon's own coordinates.
  const std::vector<std::string> problems =
      game::checkPanelArtwork(sceneWithIcon("rect * 2 6 30 40 fill #806040 stroke #000000 width 2"));
  ASSERT_EQ(problems.size(), 1u) << joined(problems);
  EXPECT_NE(problems[0].find("draws over 1..33 x 5..47"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("within 4..44 x 4..44"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace testing_support
