#pragma once
// The views a player meets, one after the other on the real game: every screen of the main clip,
// every room, each of its close-ups opened as a tap opens it, and every examine view. Shared by
// the review pictures and the check of the texts, so both see the same views.
#include <functional>
#include <string>

#include "platform/display/stage.h"

namespace app::desktop {

// Calls `view` with the stage settled on each view and the view's name (`screen-a1`, `level3`,
// `level3-m12`, `examine-a5`). Returns an empty string, or why the walk could not start.
std::string walkViews(const platform::Library& library,
                      const std::function<void(platform::Stage& stage, const std::string& name)>& view);

}  // namespace app::desktop
