/*
 * Gives a build without the renderer the same two entry points; each explains on stderr what to
 * use or install instead and returns 1, ignoring its arguments.
 */
#include <iostream>

#include "app/desktop.h"

namespace app {

int runDesktop(const Options&, const std::string&) {
  std::cerr << "twelve-rooms: the desktop window is not part of this build; play a replay script instead with "
               "twelve-rooms --headless --script FILE (see docs/replay-scripts.md)\n";
  return 1;
}

int runPictures(const Options&, const std::string&) {
  std::cerr << "twelve-rooms: --pictures needs the renderer, which is not part of this build (install SDL2 with "
               "tools/setup.sh and build again)\n";
  return 1;
}

}  // namespace app
