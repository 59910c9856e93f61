/*
 * Builds the parts of one running game in dependency order: the state object first, then the
 * handlers and level scripts, which are given the Game itself and reach each other through it.
 */
#include "packages/Game.h"

#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/Navigation.h"
#include "packages/Game_Process/ObjectTake.h"
#include "packages/Game_Process/ScrollClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Hit_Process/HitHandlers.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

Game::Game(platform::Stage& onStage, platform::Services device, platform::Storage& record)
    : stage(onStage), services(device), storage(record) {
  // ZoomShots, ObjectTake and InventoryClass bind a reference to *globe in their constructors, so
  // it must exist before them.
  globe = std::make_unique<Globe1>(storage, [this](const std::string& line) { services.log.write(line); });
  shell = std::make_unique<GameClass>(*this);
  zoomShots = std::make_unique<ZoomShots>(*this);
  navigation = std::make_unique<Navigation>(*this);
  objectTake = std::make_unique<ObjectTake>(*this);
  inventory = std::make_unique<InventoryClass>(*this);
  scroll = std::make_unique<ScrollClass>(*this);
  hits = std::make_unique<HitHandlers>(*this);
  for (int n = 1; n <= 12; ++n) levels[size_t(n)] = makeLevel(n, *this);
}

// Defined here, where the held classes are complete, because unique_ptr needs the full type to
// delete it.
Game::~Game() = default;

}  // namespace game
