#include "app/check_assets.h"

#include <ostream>

#include "packages/Level_Class/LevelArtworkCheck.h"
#include "platform/assets/artwork_check.h"

namespace app {

// The format's own rules first, then what the game's code expects to find in the artwork.
int runCheckAssets(const std::string& folder, std::ostream& out, std::ostream& err) {
  int status = platform::checkArtwork(folder, game::levelArtworkChecks(), err);
  if (status == 0) out << folder << ": the artwork is sound\n";
  return status;
}

}  // namespace app
