/*
 * Starts a game by calling start() on its shell.
 */
#include "app/game_start.h"

#include "packages/Game.h"
#include "packages/Main_Game/GameClass.h"

namespace app {

void startGame(game::Game& game) { game.shell->start(); }

}  // namespace app
