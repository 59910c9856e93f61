// The down button's close runs two level hooks first: Level 8's ball game stops when its
// close-up m70_1 shows "a2", and Level 6 re-wires its scene clip whenever level 6 is played.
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

struct HookRecorder : game::LevelScript {
  HookRecorder(game::Game& g, int n) : LevelScript(g, n) {}
  int removes = 0, m58s = 0;
  void RemoveFun() override { ++removes; }
  void M58FUN() override { ++m58s; }
};

platform::Library hookLibrary() {
  platform::Library lib;
  platform::Symbol inner = symbol("Inner", 2, {{1, "a1"}, {2, "a2"}});
  inner.stopFrames = {1, 2};
  lib.add(inner);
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
  const char* innerLabel;
  int levelNum;
  int removes, m58s;
};

TEST(ZoomShotHooks, RunOnlyWhereTheirLevelsNeedThem) {
  const Case cases[] = {
      {70, "a2", 8, 1, 0},  // the ball game is on: stop it first
      {70, "a1", 8, 0, 0},  // not started yet
      {71, "a2", 8, 0, 0},  // another zoom shot
      {71, "a1", 6, 0, 1},  // level 6 re-wires m58 at every close
      {70, "a2", 6, 1, 1},
  };
  platform::Library lib = hookLibrary();
  for (const Case& c : cases) {
    SCOPED_TRACE("m" + std::to_string(c.zoom) + " at " + c.innerLabel + ", level " + std::to_string(c.levelNum));
    platform::Stage stage(lib);
    platform::HeadlessServices services;
    platform::MemoryStorage storage;
    game::Game g(stage, services.bundle(&storage), storage);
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
    platform::ClipPtr inner = level->find("Clip/m" + std::to_string(c.zoom) + "/m" + std::to_string(c.zoom) + "_1");
    ASSERT_TRUE(inner);
    stage.handleEvent([&] { inner->gotoAndStop(c.innerLabel); });
    stage.handleEvent([&] { g.zoomShots->RESETFUN(); });
    EXPECT_EQ(eight->removes, c.removes);
    EXPECT_EQ(six->m58s, c.m58s);
    EXPECT_EQ(six->removes + eight->m58s, 0);
    EXPECT_EQ(g.globe->TopCount, 0);
  }
}

}  // namespace
