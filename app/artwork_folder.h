#pragma once
// Where the artwork is when no folder is named: `assets/` beside the program or a folder or two
// above it (a build folder inside the source tree), else the source tree it was built from.
#include <optional>
#include <string>

namespace app {

// `argv0` is the program's own path as started; the running binary's path is preferred.
std::optional<std::string> findArtworkFolder(const std::string& argv0);

// The folder whose docs/ holds the pages that ship with the game, found the same way beside the
// program or its artwork (never from the working folder, which could be anyone's).
std::optional<std::string> findGameFolder(const std::string& argv0);

}  // namespace app
