#include "app/desktop/data_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace app::desktop {

std::optional<std::string> dataFolder(const char* xdg, const char* home) {
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/twelve-rooms";
  if (home && home[0] == '/') return std::string(home) + "/.local/share/twelve-rooms";
  return std::nullopt;
}

std::optional<std::string> dataFolder() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    if (passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  }
  return dataFolder(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace app::desktop
