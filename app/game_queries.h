#pragma once
// The game's words in replay scripts: queries on the game state and the panel commands
// `tap-item K` and `use K PATH` (docs/replay-scripts.md).
#include <string>
#include <vector>

#include "platform/script/script_host.h"

namespace game {
struct Game;
}

namespace app {

platform::Vocabulary gameVocabulary();
platform::QueryResult gameQuery(game::Game& game, const std::string& name, const std::vector<std::string>& args);
platform::StepResult gameCommand(game::Game& game, const platform::Command& command, platform::ScriptActions& actions);

// `tap-item K` on any stage: taps `//md<K>`, turning the panel's pages with `//Down_Arr`, then
// `//Up_Arr`, while the slot cannot be tapped and the arrow can.
platform::StepResult tapInventoryItem(platform::Stage& stage, const std::string& k, platform::ScriptActions& actions);

}  // namespace app
