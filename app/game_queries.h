#pragma once
// The game's words in replay scripts: queries on the game state and the panel commands
// `tap-item K` and `use K PATH` (docs/replay-scripts.md).
#include <string>
#include <vector>

#include "platform/replay/host.h"

namespace game {
struct Game;
}

namespace app {

// The game's words bound to what they do: commands move through the driver's actions, queries
// read the game.
struct GameMoves {
  game::Game& game;
  platform::replay::Actions& actions;
};
using GameWords = platform::replay::WordTable<GameMoves, game::Game>;
const GameWords& gameWords();

platform::replay::Vocabulary gameVocabulary();
platform::replay::QueryResult gameQuery(game::Game& game, const std::string& name,
                                        const std::vector<std::string>& args);
platform::replay::StepResult gameCommand(game::Game& game, const platform::replay::Command& command,
                                         platform::replay::Actions& actions);

// `tap-item K` on any stage: taps `//md<K>`, turning the panel's pages with `//Down_Arr`, then
// `//Up_Arr`, while the slot cannot be tapped and the arrow can.
platform::replay::StepResult tapInventoryItem(platform::Stage& stage, const std::string& k,
                                              platform::replay::Actions& actions);

}  // namespace app
