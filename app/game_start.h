#pragma once
// How a new game starts on its stage: the main clip joins the stage, and the game's start-up
// runs from its arrival.
namespace game {
struct Game;
}

namespace app {

void startGame(game::Game& game);

}  // namespace app
