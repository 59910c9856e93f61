#pragma once
// Level 3, the library: seven zoom shots m20..m26, the trunk m27 and the exit door m28 (scene
// clips), four items to examine (the notebook, the jewel box, the old map, the tin box), and
// two dial puzzles that use up the notebook and the map.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"

namespace game {

class Level3 : public LevelScript {
 public:
  explicit Level3(Game& game);

  // The strongbox's four wheels (m24_1): its answer M24_FIN_ARRAY.
  NumberDials M24;
  // The clock cabinet's four clock faces (m25_1): its answer M25_FIN_ARRAY.
  NumberDials M25;
};

}  // namespace game
