// The level artwork check reads what a script wires and names what the artwork lacks.
#include <gtest/gtest.h>

#include <functional>

#include "packages/Level_Class/LevelArtworkCheck.h"
#include "tests/unit/framework/scene_fixture.h"

namespace testing_support {
namespace {

// The test level's script against a library.
std::vector<std::string> checkTestLevel(const platform::Library& lib) {
  platform::Stage stage(lib);
  platform::HeadlessServices services;
  platform::MemoryStorage storage;
  game::Game g(stage, services.bundle(&storage), storage);
  TestLevel level(g);
  return game::checkLevelArtwork(level, lib);
}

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
void setFrames(platform::Library& lib, const std::string& symbol, int frames) {
  platform::Symbol s = *lib.find(symbol);
  s.frameCount = frames;
  for (platform::Item& it : s.items) it.last = std::min(it.last, frames);
  std::erase_if(s.labels, [&](const platform::Label& l) { return l.frame > frames; });
  lib.add(s);
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}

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
    platform::Library lib = loadInteractionScene();
    c.damage(lib);
    std::vector<std::string> problems = checkTestLevel(lib);
    ASSERT_FALSE(problems.empty());
    bool found = false;
    for (const std::string& p : problems) {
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
    const std::string all = joined(game::checkPanelArtwork(lib));
    EXPECT_NE(all.find(c.mention), std::string::npos) << all;
  }
}

}  // namespace
}  // namespace testing_support
