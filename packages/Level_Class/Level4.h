#pragma once
// Level 4, the clockmaker's study: eight zoom shots m29..m36, the bookshelf m37 (a tap opens its
// hollow book), the door m38 that swings open at the end, the crank handle on the floor, and two
// items to examine: the casket (item 40, in_6, with dials behind a nested view) and the pocket
// watch (item 42, in_7).
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"
#include "packages/Level_Class/TapOrderPuzzle.h"

namespace game {

class Level4 : public LevelScript {
 public:
  explicit Level4(Game& game);

  // The nine buttons of the cupboard's safe (m30_1): M30_ORDER_ARRAY, M30_ORDER_COUNT and
  // M30_CORRECT_COUNT; its tap handler is M30_ORDER_PUZ_FUN.
  TapOrderPuzzle M30;
  // The three dials of the watch case (m33_1): M33_FIN_ARRAY, M33_NUM_CHANGE_FUN.
  NumberDials M33;
  // The four silent dials of the casket's lock (in_6): IN6_FIN_ARRAY, IN6_NUM_CHANGE_FUN.
  NumberDials IN6;

 private:
  // Gives the golden key from its holder objt in m34_1: objt stops at "a1", whose action gives
  // obj46_0.
  script::Step M34_OBJFUN();
  // The clock's chime chain: it answers only once the golden key has been taken.
  script::Step L4_FRAME4_SUB34_m34_1_CLICKFUN();
  // m38 "a2": wires the door child m38_1, which plays its opening once.
  script::Step M38_1_WIRE_FUN();

  const script::LabelTable OBJT_TABLE;
  const script::LabelTable M38_1_TABLE;
};

}  // namespace game
