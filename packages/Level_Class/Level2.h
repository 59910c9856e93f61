#pragma once
// Level 2, the workshop: seven zoom shots m11..m17, the exit door m18 and the wall cupboard m19
// (scene clips), two fuses (object 10) and four more things lying in the room.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"

namespace game {

class Level2 : public LevelScript {
 public:
  explicit Level2(Game& game);

  // The three dials of the little safe m15_1: its answer M15_FIN_ARRAY.
  NumberDials M15;
};

}  // namespace game
