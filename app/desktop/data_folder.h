#pragma once
// Where the desktop keeps the save record: $XDG_DATA_HOME/twelve-rooms, or
// ~/.local/share/twelve-rooms when that is not set (the XDG base directory rules; a relative
// XDG_DATA_HOME is ignored, as the rules say).
#include <optional>
#include <string>

namespace app::desktop {

std::optional<std::string> dataFolder(const char* xdgDataHome, const char* home);
std::optional<std::string> dataFolder();

// Where the developer log goes: $XDG_STATE_HOME/twelve-rooms, or ~/.local/state/twelve-rooms.
std::optional<std::string> stateFolder(const char* xdgStateHome, const char* home);
std::optional<std::string> stateFolder();

}  // namespace app::desktop
