#include "app/check_assets.h"

#include <iostream>

#include "platform/assets/artwork_check.h"

namespace app {

int runCheckAssets(const std::string& folder) {
  int status = platform::checkArtwork(folder, {}, std::cerr);
  if (status == 0) std::cout << folder << ": the artwork is sound\n";
  return status;
}

}  // namespace app
