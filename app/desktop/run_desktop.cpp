/*
 * Loads the artwork into a library and hands it to the window or to the picture walk, passing back
 * their exit status. The library stays in a local variable of the entry point, so it lives for the
 * whole run.
 */
#include <iostream>
#include <optional>

#include "app/artwork_folder.h"
#include "app/desktop.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/view_walk.h"
#include "platform/assets/artwork_loader.h"

namespace app {

namespace {
std::optional<platform::Library> load(const std::string& artwork) {
  platform::LoadResult loaded = platform::loadArtworkDir(artwork);
  if (!loaded.ok()) {
    for (const std::string& e : loaded.errors) std::cerr << e << "\n";
    std::cerr << "twelve-rooms: the artwork in " << artwork << " did not load\n";
    return std::nullopt;
  }
  // A member of a local is not moved by itself on return; without std::move the library would be
  // copied.
  return std::move(loaded.library);
}
}  // namespace

int runDesktop(const Options& options, const std::string& artwork) {
  // Checked before loading, so a missing display is reported without reading any artwork.
  if (auto why = desktop::whyNoDisplay()) return desktop::noDisplay(why->c_str());
  std::optional<platform::Library> library = load(artwork);
  if (!library) return 1;
  desktop::DesktopSettings settings = desktop::settingsFromEnvironment();
  settings.standIns = settings.standIns || options.standIns;
  settings.logToTerminal = options.log;
  settings.gameFolder = findGameFolder("").value_or("");
  settings.recordTo = options.record;
  return desktop::runWindow(*library, settings);
}

int runPictures(const Options& options, const std::string& artwork) {
  std::optional<platform::Library> library = load(artwork);
  if (!library) return 1;
  return desktop::writeReviewPictures(*library, desktop::routesBeside(artwork), options.pictures);
}

}  // namespace app
