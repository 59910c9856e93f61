#pragma once
// Level 5, the kitchen: seven zoom shots m39..m45, the high cupboard above the fridge m46 (used
// from the room with the step stool), and the rolling pin on the floor. No item is examined here.
#include "packages/Hit_Process/HitItemList.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/SwapPuzzle.h"

namespace game {

class Level5 : public LevelScript {
 public:
  explicit Level5(Game& game);

  // The tiled wall above the stove (m40_1): M40_FRMARRAY, M40_FINARRAY, M40_FIRSTCLIP,
  // M40_SECONDCLIP, M40_CORRECTCOUNT and the glow of a chosen tile; SWAP_CLICK_FUN and
  // OnCOMPLETESWAP are its handlers.
  SwapPuzzle M40;
  // The utensil rack (m39): item 47 on s_47 completes 84, 48 on s_48 85, 49 on s_49 86, 50 on
  // s_50 87.
  const HitItemList M39_LIST;

 private:
  // m39_1 "a1": a marker whose utensil hangs there shows it; the others take their own utensil.
  script::Steps M39_MARKERS_FUN() const;
};

}  // namespace game
