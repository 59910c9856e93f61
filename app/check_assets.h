#pragma once
// --check-assets [DIR]: loads the artwork strictly and applies the game's checks of it.
#include <string>

namespace app {

int runCheckAssets(const std::string& folder);

}  // namespace app
