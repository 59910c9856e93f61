/*
 * Saves each view of the walk as a PNG named after it. The walk drives: it calls back with the
 * stage settled on a view, and the callback draws that stage on one shared canvas and writes the
 * file before the walk moves on. Folder or canvas trouble ends the run early, while a picture that
 * cannot be written is only counted.
 */
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/view_walk.h"
#include "platform/render/sdl/software_canvas.h"

namespace app::desktop {

int writeReviewPictures(const platform::Library& library, const std::string& routesFolder, const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "twelve-rooms: --pictures: cannot make the folder " << folder << " (" << ec.message() << ")\n";
    return 1;
  }
  platform::render::SoftwareCanvas canvas(library.width, library.height);
  if (!canvas.ok()) {
    std::cerr << "twelve-rooms: --pictures: " << canvas.error() << "\n";
    return 1;
  }
  if (!canvas.warning().empty()) std::cerr << "twelve-rooms: " << canvas.warning() << "\n";

  int written = 0, failed = 0;
  std::vector<std::string> errors;
  std::string why = walkViews(library, routesFolder, [&](platform::Stage& stage, const std::string& name) {
    canvas.draw(stage);
    std::string error;
    std::string file = (std::filesystem::path(folder) / (name + ".png")).string();
    if (platform::render::writePng(canvas.picture(), file, &error)) {
      ++written;
    } else {
      ++failed;
      std::cerr << "twelve-rooms: " << error << "\n";
    }
    // The stage belongs to the walk and is gone once walkViews returns, so its messages are copied
    // out here.
    errors = stage.errors();
  });
  if (!why.empty()) {
    std::cerr << "twelve-rooms: --pictures: " << why << "\n";
    return 1;
  }
  std::cout << "wrote " << written << " pictures into " << folder << "\n";
  if (!errors.empty())
    std::cerr << "twelve-rooms: the artwork reported " << errors.size()
              << " problems while showing it, the first: " << errors.front() << "\n";
  // One failed picture makes the result 1, though the walk went on; artwork problems do not change
  // it.
  return failed ? 1 : 0;
}

}  // namespace app::desktop
