#pragma once
// twelve-rooms --save-loop DIR: saves the record in DIR over and over, through the same file
// backend and SAVEFUN as the game, until it is killed. It exists for the test that kills the
// program at random moments during a save (tests/crash) and then expects the old record or the
// new one, never a torn one. It is not in the usage text: players have no use for it.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "packages/Globe/Globe1.h"

namespace app {

// Puts `globe` in the state that save number `n` writes: a fresh game with the score n and fields
// all through the record (its first keys, the middle, the last) that differ from save n - 1, so
// that a mix of two records could not pass for either.
void fillForSave(game::Globe1& globe, std::int64_t n);

// Loads the record in `folder` (its score is the number of the last save), then saves n + 1,
// n + 2, ... for ever, writing "loaded N" and then "saved N" after each save that returned, a line
// at a time. Returns only on a failure: 3 when the stored record does not load, 1 when a save
// fails; the reason goes to `err`.
// The save loop's status when another copy holds the folder.
inline constexpr int kAlreadyRunning = 4;

int runSaveLoop(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace app
