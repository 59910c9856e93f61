#pragma once
// Level 12, the boathouse at the end of the pier: six zoom shots m104..m109 and the sea doors
// m110 (a scene clip), with the screwdriver lying on the floor. The sea chest (m104) takes the
// crowbar and the screwdriver of the earlier rooms' haul; the matchbox and the cash box are
// examined in the inner window (the cash box takes the small key found in the matchbox). The
// harbour master's safe (m105) is a strict twelve-press keypad that works only once the power
// box (m108) has its battery. The boat (m109) starts with the spark plug, its fuel tap and the
// boat key from the pump room; its close-up then closes by itself, the sea doors open and the
// boat leaves: the game ends.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/TapOrderPuzzle.h"

namespace game {

class Level12 : public LevelScript {
 public:
  explicit Level12(Game& game);

  // The safe's keypad of m105_1: its answer M105_ORDER_ARRAY, its counts M105_ORDER_COUNT and
  // M105_CORRECT_COUNT; M105.ORDER_PUZ_FUN and M105.RESET_FUN are M105_ORDER_PUZ_FUN and
  // M105_RESET_FUN.
  TapOrderPuzzle M105;
};

}  // namespace game
