#pragma once
// A real game on the real artwork, with headless services and simulated time. Taps go through
// the stage at the centre of a clip, as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace shell_test {

// Loaded once: a Library never changes after loading.
inline const platform::Library& artwork() {
  static const platform::Library library = [] {
    platform::LoadResult r = platform::loadArtworkDir(std::string(TR_SOURCE_DIR) + "/assets");
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    return r.ok() ? *r.library : platform::Library{};
  }();
  return library;
}

class ShellTest : public ::testing::Test {
 public:  // the parameter tables of the tests reach in too
  platform::Stage stage{artwork()};
  platform::HeadlessServices services;
  platform::MemoryStorage storage{std::string(game::Globe1::RECORD_NAME)};
  std::unique_ptr<game::Game> game;  // last: it goes before what it uses

  ShellTest() {
    std::set<std::string, std::less<>> names;
    for (const auto& [name, sound] : artwork().sounds()) names.insert(name);
    services.sound.setLibrary(names);
  }

  // The app starts (again, after a first run): a fresh game on the same storage and device.
  void launch() {
    game.reset();
    stage.clearErrors();
    game = std::make_unique<game::Game>(stage, services.bundle(&storage), storage);
    game->shell->start();
    deliver();
  }

  game::GameClass& shell() { return *game->shell; }
  game::Globe1& globe() { return *game->globe; }
  platform::ClipPtr main() { return shell().GAMEMC; }
  std::string screen() { return main()->currentLabel(); }
  bool locked() { return !main()->mouseEnabled || !main()->mouseChildren; }

  platform::ClipPtr find(const std::string& path) {
    platform::ClipPtr c = main()->find(path);
    EXPECT_TRUE(c) << "no clip " << path << " on screen " << screen();
    return c;
  }
  std::string text(const std::string& path) {
    platform::ClipPtr c = find(path);
    return c && c->text() ? c->text()->text : "<no text>";
  }

  // Device events reach the game between frames, on its thread.
  void deliver() {
    for (int i = 0; i < 8 && services.events.pending() > 0; ++i) stage.handleEvent([&] { services.deliver(); });
  }
  void wait(double ms) {
    deliver();
    stage.advance(ms);
    deliver();
  }

  // A finger on the clip's centre: press and release.
  void tap(const std::string& path) {
    platform::ClipPtr c = find(path);
    if (!c) return;
    platform::Rect b = c->worldBounds();
    platform::Point p{b.x + b.w / 2, b.y + b.h / 2};
    stage.pointerDown(p);
    stage.pointerUp(p);
    deliver();
  }
  // Would a tap at the clip's centre reach it (or something inside it)?
  bool reachable(const std::string& path) {
    platform::ClipPtr c = find(path);
    if (!c) return false;
    platform::Rect b = c->worldBounds();
    platform::HitResult h = stage.hitTest({b.x + b.w / 2, b.y + b.h / 2});
    for (platform::Clip* t = h.target; t; t = t->parent())
      if (t == c.get()) return true;
    return false;
  }

  // ---- the usual ways through the screens

  void finishLoader() { wait(2500); }
  void launchToPlayPage() {
    launch();
    finishLoader();
    ASSERT_EQ(screen(), "a2");
  }
  // A new game from a fresh start, tapped through the instruction page.
  void newGameToGamePage() {
    launchToPlayPage();
    tap("play_btn");
    ASSERT_EQ(screen(), "a3");
    tap("next_btns");
    ASSERT_EQ(screen(), "a6");
  }
  // Starts level N of a game in which levels 1 to N-1 are done.
  void startAtLevel(int N) {
    launchToPlayPage();
    for (int L = 1; L <= 12; ++L) globe().GLOBE_ARR[size_t(L)] = L < N ? 1 : L == N ? 0 : -1;
    tap("play_btn");
    tap("next_btns");
    ASSERT_EQ(screen(), "a6");
    ASSERT_EQ(shell().LEVEL_NUM, N);
  }
  // What a level script does when its last step is found done.
  void levelScriptFinishes() {
    stage.handleEvent([&] { shell().GAME_FIN_CHECK_FUN(); });
  }

  // A saved game on the storage, as a previous run of the app would have left it.
  void storeGame(const std::function<void(game::Globe1&)>& play) {
    game::Globe1 before(storage);
    before.timeCnt = 480;
    play(before);
    ASSERT_TRUE(before.SAVEFUN());
  }
};

}  // namespace shell_test
