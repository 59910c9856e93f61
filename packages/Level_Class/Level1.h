#pragma once
// Level 1, the study: nine zoom shots m1..m9, the ceiling lamp m10 (a scene clip on which the
// bulb is used), the lens and the bulb lying in the room, and the envelope (item 5) to examine.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"
#include "packages/Level_Class/TapOrderPuzzle.h"

namespace game {

class Level1 : public LevelScript {
 public:
  explicit Level1(Game& game);

  // Writes "Level Started" to the developer log before the scene is wired.
  void LEVEL_START_FUN(ClipPtr levelClip, ClipPtr sceneClip, Globe1& state) override;

  // The tile lock of m1_1: its answer M1_ORDER_ARRAY, its counts M1_ORDER_COUNT and
  // M1_CORRECT_COUNT.
  TapOrderPuzzle M1;
  // The two dials of the safe m3_1: its answer M3_FIN_ARRAY.
  NumberDials M3;

 private:
  // The crate's six planks (m7_1): the plank becomes clickable with LMC_ADD_FUN's handler, which
  // plays the crate on from the frame after the one it shows.
  static script::Step L1_FRAME1_SUB7_LISTEN_FUN(const std::string& tapArea);
  static script::Steps LMC_ADD_FUN();
};

}  // namespace game
