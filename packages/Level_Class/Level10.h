#pragma once
// Level 10, the lamp room of a lighthouse: six zoom shots m84..m89, the lift m90 and the mail
// tube m91 (scene clips). The mail tube's animation plays as soon as the level is entered; the
// lit lamp's pedestal (m86c, a grandchild of the long shot of m86) opens the chart m89 and
// gives the two lenses; three close-ups close themselves so that the room shows what follows.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"

namespace game {

class Level10 : public LevelScript {
 public:
  explicit Level10(Game& game);

  // M90FUN stops the lift at "a1" before it wires it; the other clips are wired as usual.
  void MFUN(int K) override;

  // The four dials of the signal box m88_1: its answer M88_FIN_ARRAY.
  NumberDials M88;

 private:
  // The pedestal m86c inside the lit long shot of m86.
  script::LabelTable L10_FRAME10_SUB86_m86c;
  // Wires m86c (only the lit long shot "a2" holds it).
  script::Step L10_FRAME10_SUB86_WIRE_m86c();
};

}  // namespace game
