#pragma once
// One running game. Every class-wide member of the game's classes lives in one of the objects
// below, so a test (or a restart) builds a fresh Game and nothing survives but the stored record.
#include <array>
#include <memory>

#include "platform/display/stage.h"
#include "platform/services/services.h"

namespace game {

class Globe1;
class GameClass;
class ZoomShots;
class Navigation;
class ObjectTake;
class InventoryClass;
class ScrollClass;
class HitHandlers;
class LevelScript;

struct Game {
  // The storage is the one that holds the save record; it must outlive the game.
  Game(platform::Stage& stage, platform::Services services, platform::Storage& storage);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  platform::Stage& stage;
  platform::Services services;
  platform::Storage& storage;

  std::unique_ptr<Globe1> globe;
  std::unique_ptr<GameClass> shell;
  std::unique_ptr<ZoomShots> zoomShots;
  std::unique_ptr<Navigation> navigation;
  std::unique_ptr<ObjectTake> objectTake;
  std::unique_ptr<InventoryClass> inventory;
  std::unique_ptr<ScrollClass> scroll;
  std::unique_ptr<HitHandlers> hits;
  std::array<std::unique_ptr<LevelScript>, 13> levels;  // 1..12; index 0 unused

  LevelScript& level(int n) { return *levels.at(size_t(n)); }
};

}  // namespace game
