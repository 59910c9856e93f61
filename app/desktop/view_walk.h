#pragma once
// The views a player meets, one after the other on the real game: every screen of the main clip;
// then the rooms as the routes (tests/replays/routes/levelNN.route) play them from a new game,
// so that each room starts with what the earlier rooms gave: the room at its start and each
// close-up a tap opens then, and while its route plays, each close-up or examine view at the
// states the steps bring (after an item is used on it, before it is closed), and an animation
// the game plays by itself (the ending) on its last frame; then the score page the last room
// leads to; last, each examine view the routes never opened. Shared by the review pictures and
// the check of the texts, so both see the same views.
#include <functional>
#include <string>

#include "platform/display/stage.h"

namespace app::desktop {

// Calls `view` with the stage settled on each view and the view's name, which sorts in play
// order: `00-03-screen-a3`, `03-00-room`, `03-00b-tap-close-m13`, `03-05-close-m13` (room, the
// route's step: its comment block, what), `03-12-examine-map`, `03-99-examine-seal`, the ending
// `12-08c-ends-m110` and after the last room `13-00-screen-a7`. Returns an empty string, or why
// the walk could not go on ("level03.route:40: ...").
std::string walkViews(const platform::Library& library, const std::string& routesFolder,
                      const std::function<void(platform::Stage& stage, const std::string& name)>& view);

// The routes beside the artwork of a source tree: ARTWORK/../tests/replays/routes.
std::string routesBeside(const std::string& artworkFolder);

}  // namespace app::desktop
