// The down button's close lets the level being played act first, with the close-up still open;
// no other level hears of it. (What Level 8 and Level 6 do then, their replays show.)
#include <gtest/gtest.h>

#include "packages/Game.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"
#include "tests/unit/support/symbols.h"

namespace {

using namespace testing_support;

// Records which close-up a level's hook is handed, and at which frame, when RESETFUN closes it.
// For each case the test builds a small stage and game, puts one recorder in as level 6 and one as
// level 8, opens a close-up and closes it again. Only the recorder of the level in LEVEL_NUM may
// have an entry.
struct HookRecorder : game::LevelScript {
  HookRecorder(game::Game& g, int n) : LevelScript(g, n) {}
  std::vector<std::string> seen;  // the close-up and its frame, as the hook found them
  void beforeCloseUpCloses(const ClipPtr& closeUp) override {
    seen.push_back(closeUp->name() + "@" + std::to_string(closeUp->currentFrame()));
  }
};

platform::Library hookLibrary() {
  platform::Library lib;
  platform::Symbol inner = symbol("Inner", 2, {{1, "a1"}, {2, "a2"}});
  inner.stopFrames = {1, 2};
  lib.add(inner);
  // These numbers must match the range 70 to 71 given to ZOOM_CALL_FUN below. The inner clip is
  // placed at frame 2, the frame the hook is expected to find.
  for (int K : {70, 71}) {
    platform::Symbol z = symbol("Zoom" + std::to_string(K), 2, {{1, "a1"}, {2, "a2"}});
    place(z, "Inner", "m" + std::to_string(K) + "_1", 2, 2);
    lib.add(z);
  }
  platform::Symbol scene = symbol("Scene", 1);
  place(scene, "Zoom70", "m70", 1, 1);
  place(scene, "Zoom71", "m71", 1, 1);
  lib.add(scene);
  platform::Symbol level = symbol("Level", 1);
  place(level, "Scene", "Clip", 1, 1);
  lib.add(level);
  return lib;
}

struct Case {
  int zoom;
  int levelNum;
};

TEST(ZoomShotHooks, OnlyTheLevelBeingPlayedActsBeforeTheCloseUpGoes) {
  // Both close-ups are tried in both levels, so the result can depend only on the level, not on
  // the close-up.
  const Case cases[] = {{70, 8}, {71, 8}, {71, 6}, {70, 6}};
  platform::Library lib = hookLibrary();
  for (const Case& c : cases) {
    SCOPED_TRACE("m" + std::to_string(c.zoom) + ", level " + std::to_string(c.levelNum));
    platform::Stage stage(lib);
    platform::HeadlessServices services;
    platform::MemoryStorage storage;
    game::Game g(stage, services.bundle(&storage), storage);
    // The game's level slots take ownership in the reset calls; these plain pointers serve to read
    // seen and are valid only while g lives.
    auto* six = new HookRecorder(g, 6);
    auto* eight = new HookRecorder(g, 8);
    g.levels[6].reset(six);
    g.levels[8].reset(eight);
    g.shell->LEVEL_NUM = c.levelNum;
    platform::ClipPtr level = stage.create("Level", "MainGameMc");
    stage.handleEvent([&] {
      stage.root().addChild(level);
      g.globe->TopCount = c.zoom;  // reopened as after a restart
      g.zoomShots->ZOOM_CALL_FUN(level->child("Clip"), 70, 71, *g.globe);
    });
    stage.handleEvent([&] { g.zoomShots->RESETFUN(); });
    // For zoom 70 this is "m70@2". Frame 2 proves the order, as the clip is back at frame 1 once
    // closed.
    const std::vector<std::string> open{"m" + std::to_string(c.zoom) + "@2"}, none;
    EXPECT_EQ((c.levelNum == 8 ? eight : six)->seen, open);
    EXPECT_EQ((c.levelNum == 8 ? six : eight)->seen, none);
    EXPECT_EQ(g.globe->TopCount, 0);
    EXPECT_EQ(level->find("Clip/m" + std::to_string(c.zoom))->currentFrame(), 1) << "closed after the hook";
  }
}

}  // namespace
