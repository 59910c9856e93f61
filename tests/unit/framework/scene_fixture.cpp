/*
 * Builds a complete game on a simulated stage and drives it by pointer events, so tests go through
 * the same hit testing as play. The stage, services and game are made first, then the level is
 * wired on top of them, and only then do path lookups and taps have clips to find. Changes made
 * directly to the scene run inside the stage's handleEvent. The storage outlives each game, which
 * lets a second game load what the first one saved.
 */
#include "tests/unit/framework/scene_fixture.h"

#include <fstream>
#include <sstream>

#include "packages/Game_Process/Navigation.h"
#include "packages/Game_Process/ObjectTake.h"

namespace testing_support {

// Problems become test failures rather than exceptions; without a library the caller gets an empty
// one, so construction still finishes.
platform::Library loadInteractionScene() {
  const std::string path = std::string(TR_SOURCE_DIR) + "/tests/scenes/interaction_scene.art";
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) ADD_FAILURE() << "cannot read " << path;
  platform::LoadResult r = platform::loadArtworkText(text.str(), path);
  for (const std::string& e : r.errors) ADD_FAILURE() << e;
  return r.library ? *r.library : platform::Library{};
}

SceneTest::SceneTest() : library_(loadInteractionScene()) {}

SceneTest::~SceneTest() {
  // The game holds a reference to the stage, so it must go first.
  game_.reset();
  stage_.reset();
}

void SceneTest::SetUp() {
  boot();
  startLevel();
}

void SceneTest::boot() {
  game_.reset();
  stage_ = std::make_unique<platform::Stage>(library_);
  services_ = std::make_unique<platform::HeadlessServices>();
  game_ = std::make_unique<game::Game>(*stage_, services_->bundle(&storage_), storage_);
  auto level = std::make_unique<TestLevel>(*game_);
  // The game takes ownership on the next line; this plain pointer is valid only as long as that
  // game lives.
  level_ = level.get();
  game_->levels[1] = std::move(level);
  game::GameClass& shell = *game_->shell;
  stage_->handleEvent([&] {
    // The main clip on its game page, as the screens leave it.
    shell.GAMEMC = stage_->create("GameClass", "GameClass");
    shell.GAMEMC->stop();
    stage_->root().addChild(shell.GAMEMC);
    shell.BtnVisibleArray = game_->globe->Btn_VisibleArray;
  });
}

void SceneTest::startLevel() {
  game::GameClass& shell = *game_->shell;
  game::Game& g = *game_;
  stage_->handleEvent([&] {
    shell.LEVEL_NUM = 1;
    shell.GAME_LEVEL_MC = shell.GAMEMC->child("MainGameMc");
    ClipPtr level = shell.GAME_LEVEL_MC;
    level->child("InWind")->gotoAndStop("empty");
    g.inventory->INV_GO_NUM = 0;
    g.inventory->INV_ID = 0;
    g.inventory->INV_PRESSED = false;
    // Slot 0 is a null filler, so the buttons count from 1.
    shell.BtnMcArray = {nullptr, level->child("RightBtn"), level->child("LeftBtn"), level->child("UpBtn"),
                        level->child("DownBtn")};
    level->gotoAndStop(1);
    shell.GAME_LEVEL_MC_ZOOMCLIP = level->child("Clip1");
    ClipPtr panel = level->child("pannals");
    ClipPtr content = panel->child("content");
    ClipPtr called = level->child("called");
    g.scroll->arr_Fun(panel, content, called);
    g.zoomShots->ZOOM_CALL_FUN(shell.GAME_LEVEL_MC_ZOOMCLIP, 1, 9, *g.globe);
    g.inventory->INVENTORY_CLICK_FUN(panel, content, called, *g.globe);
    g.navigation->NAVIGATION_FUN(level);
    shell.GAME_MC_CHECK_FUN();
    shell.ARRANGE_FUN();
  });
}

void SceneTest::restart() {
  wait(2000);  // let flights and delays end, as they would before the app is left
  ASSERT_TRUE(globe().SAVEFUN().ok);
  boot();
  // The record must be in place before startLevel, because wiring the level reads which processes
  // are done.
  ASSERT_TRUE(globe().LOADFUN().loaded());
  startLevel();
}

SceneTest::ClipPtr SceneTest::at(const std::string& path) {
  ClipPtr level = game_->shell->GAMEMC ? game_->shell->GAMEMC->child("MainGameMc") : nullptr;
  return level ? level->find(path) : nullptr;
}

bool SceneTest::tap(const ClipPtr& clip) {
  if (!clip) {
    ADD_FAILURE() << "tap on a clip that is not there";
    return false;
  }
  platform::Point p = clip->worldBounds().centre();
  // Worked out before the press, since the tap itself may move or remove clips. Climbing the
  // parents lets a hit on a child count for the clip.
  bool reached = false;
  for (platform::Clip* c = stage_->hitTest(p).target; c; c = c->parent()) reached = reached || c == clip.get();
  stage_->pointerDown(p);
  stage_->pointerUp(p);
  return reached;
}

void SceneTest::pickUp(const std::string& path) {
  EXPECT_TRUE(tap(path)) << path;
  wait(600);
}

void SceneTest::tapSlot(int K) { EXPECT_TRUE(tap(slot(K))) << "slot md" << K; }

void SceneTest::open(int K) {
  EXPECT_TRUE(tap("Clip1/m" + std::to_string(K))) << "zoom shot m" << K;
  wait(50);
}

void SceneTest::downButton() {
  EXPECT_TRUE(tap("DownBtn"));
  wait(50);
}

void SceneTest::hold(std::initializer_list<int> items) {
  stage_->handleEvent([&] {
    for (int K : items) {
      globe().ObjectTakeArr[size_t(K)] = 1;
      // Inserting at the front puts the newest first: hold({5, 11}) on an empty list leaves 11, 5.
      globe().array.insert(globe().array.begin(), K);
    }
    game_->shell->ARRANGE_FUN();
  });
}

}  // namespace testing_support
