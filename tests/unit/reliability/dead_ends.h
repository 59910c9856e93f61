#pragma once
// What must hold whenever the game page stands still with input free, or the player is stuck: an
// open examine view shows its close button (and the examined-item state says exactly that view),
// an open close-up shows its down button, the down and close buttons back out only of a nested
// view that shows, and the selected item is the one slot that shows selected (nothing selected
// unseen).
#include <optional>
#include <string>

#include "packages/Game.h"

namespace reliability {

// Why the player is stuck now, or nothing. Only on the game page; callers ask when input is free.
std::optional<std::string> deadEnd(game::Game& game);

}  // namespace reliability
