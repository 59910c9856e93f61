/*
 * Builds the per-user folders for data and state: the two-argument forms judge plain strings, and
 * the others feed them the environment.
 */
#include "app/desktop/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace app::desktop {

std::optional<std::string> dataFolder(const char* xdg, const char* home) {
  // An empty or relative value falls through to home; /srv/d gives /srv/d/twelve-rooms.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/twelve-rooms";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/twelve-rooms";
  return std::nullopt;
}

namespace {
// Uses the account's password entry when HOME is unset or relative; without one the result may
// still be null or relative, which the callers turn into nullopt.
const char* homeFolder() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return home;
}
}  // namespace

std::optional<std::string> dataFolder() { return dataFolder(std::getenv("XDG_DATA_HOME"), homeFolder()); }

std::optional<std::string> stateFolder(const char* xdg, const char* home) {
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/twelve-rooms";
  if (home && home[0] == '/') return std::string(home) + "/.local/state/twelve-rooms";
  return std::nullopt;
}

std::optional<std::string> stateFolder() { return stateFolder(std::getenv("XDG_STATE_HOME"), homeFolder()); }

}  // namespace app::desktop
