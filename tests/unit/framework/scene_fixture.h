#pragma once
// A running game on the interaction test scene, driven by real taps on simulated time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ScrollClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"
#include "tests/unit/framework/test_level.h"

namespace testing_support {

platform::Library loadInteractionScene();

class SceneTest : public ::testing::Test {
 protected:
  using ClipPtr = platform::ClipPtr;

  SceneTest();
  ~SceneTest() override;

  // A fresh game showing the test level, as the level runner starts it.
  void SetUp() override;
  // Leaves the game page (the record is saved), builds a new game on the same storage, loads
  // the record and starts the level again: what a restart of the app does.
  void restart();
  // The wiring the level runner does at every level start.
  void startLevel();
  // The game goes while the stage lives on (a driver that builds a new game on it).
  void endGameKeepStage() { game_.reset(); }

  game::Game& game() { return *game_; }
  game::Globe1& globe() { return *game_->globe; }
  TestLevel& level() { return *level_; }
  game::InventoryClass& inventory() { return *game_->inventory; }
  game::ZoomShots& zoom() { return *game_->zoomShots; }
  platform::Stage& stage() { return *stage_; }
  platform::HeadlessServices& services() { return *services_; }

  // A clip below the level clip, e.g. "Clip1/m1/m1_1/hitMc"; null when absent.
  ClipPtr at(const std::string& path);
  ClipPtr scene() { return at("Clip1"); }
  ClipPtr slot(int K) { return at("pannals/content/md" + std::to_string(K)); }

  // Press and release at the middle of the clip, as a finger would. True when the hit test
  // reached the clip (or a child of it); false when something else, or nothing, took it.
  bool tap(const ClipPtr& clip);
  bool tap(const std::string& path) { return tap(at(path)); }
  // Game time on: frames, tweens and timers.
  void wait(double ms) { stage_->advance(ms); }

  // Picks up a collectible by tapping it and waits for its flight to land.
  void pickUp(const std::string& path);
  // Taps the item's slot (to select it, or to open its examine view).
  void tapSlot(int K);
  // Opens zoom shot K from the room and lets its close-up settle.
  void open(int K);
  void downButton();
  // Marks objects taken and lists them in the panel, newest last in `items`, as play would.
  void hold(std::initializer_list<int> items);

  bool inputLocked() { return !game_->shell->GAMEMC->mouseChildren; }
  std::string label(const std::string& path) {
    ClipPtr c = at(path);
    return c ? c->currentLabel() : "<gone>";
  }
  std::vector<std::string> errors() const { return stage_->errors(); }

 private:
  void boot();
  platform::Library library_;
  platform::MemoryStorage storage_{std::string(game::Globe1::RECORD_NAME)};
  std::unique_ptr<platform::Stage> stage_;
  std::unique_ptr<platform::HeadlessServices> services_;
  std::unique_ptr<game::Game> game_;
  TestLevel* level_ = nullptr;
};

}  // namespace testing_support
