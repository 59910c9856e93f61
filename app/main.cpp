// twelve-rooms: the desktop game, the headless replay driver and the artwork check.
#include <iostream>
#include <string>
#include <vector>

#include "app/artwork_folder.h"
#include "app/check_assets.h"
#include "app/desktop.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/save_loop.h"
#include "app/screenshot.h"

int main(int argc, char** argv) {
  // Leaves out argv[0], the program's own name, which is used only in the search for the artwork.
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParsedOptions parsed = app::parseOptions(args);
  // A wrong command line exits with 2, which sets it apart from the 1 used below for missing
  // artwork.
  if (!parsed.options) {
    std::cerr << "twelve-rooms: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  const app::Options& o = *parsed.options;
  if (o.mode == app::Options::Mode::Help) {
    std::cout << app::usage();
    return 0;
  }
  // Runs before the artwork is looked for, because the save loop needs none.
  if (o.mode == app::Options::Mode::SaveLoop) return app::runSaveLoop(o.saveLoop, std::cout, std::cerr);
  // A folder named on the command line wins; the search is made only without one.
  std::optional<std::string> artwork = o.assets ? o.assets : app::findArtworkFolder(argv[0]);
  if (!artwork) {
    std::cerr << "twelve-rooms: no artwork folder: there is no assets/ beside the program or in its source tree; "
                 "name one with --assets DIR\n";
    return 1;
  }
  switch (o.mode) {
    case app::Options::Mode::Headless:
      return app::runHeadless(o, *artwork, app::makeScreenshotHook(), std::cout, std::cerr);
    case app::Options::Mode::CheckAssets:
      return app::runCheckAssets(*artwork, std::cout, std::cerr);
    case app::Options::Mode::Pictures:
      return app::runPictures(o, *artwork);
    // Only Desktop gets here: Help and SaveLoop have returned above.
    default:
      return app::runDesktop(o, *artwork);
  }
}
