// Compiled with the runtime's include folders only: the first include must be found, the
// second not (kept in this order by hand).
// clang-format off
#include "platform/display/stage.h"
#include "packages/Game.h"
// clang-format on
