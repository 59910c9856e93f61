#include "app/desktop.h"

#include <iostream>

#include "app/desktop/desktop_app.h"
#include "platform/assets/artwork_loader.h"

namespace app {

int runDesktop(const Options& options, const std::string& artwork) {
  if (auto why = desktop::whyNoDisplay()) return desktop::noDisplay(why->c_str());
  platform::LoadResult loaded = platform::loadArtworkDir(artwork);
  if (!loaded.ok()) {
    for (const std::string& e : loaded.errors) std::cerr << e << "\n";
    std::cerr << "twelve-rooms: the artwork in " << artwork << " did not load\n";
    return 1;
  }
  desktop::DesktopSettings settings = desktop::settingsFromEnvironment();
  return desktop::runWindow(*loaded.library, settings);
}

}  // namespace app
