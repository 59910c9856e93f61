// Compiled with the game's include folders only: the first include must be found, the second
// not (kept in this order by hand).
// clang-format off
#include "packages/Game.h"
#include "app/session.h"
// clang-format on
