#pragma once
// Level 6, the music room: seven zoom shots m47..m53 (the safe in the organ, the drum, the
// sheet-music chest, the music box, the gramophone, the cuckoo clock, the dumbwaiter), and five
// scene clips used from the room: the birdseed tin m54, the birdcage m55, the pipe organ m56
// (three pipes, six keys and its stop knob), the organ stool m57 and the door m58.
//
// Departures from the framework: m56 switches the level's row of LongShotSameAnimHit between
// the pipes and the keys before each stage; the crank handle (item 60) comes back into the panel
// after its first use; and the down button's close wires m58 again (M58FUN).
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"

namespace game {

class Level6 : public LevelScript {
 public:
  explicit Level6(Game& game);

  // The safe in the organ (m47_1): M47_FIN_ARRAY 8, 9, 3, 7, as the back of the old photograph
  // says; the photograph is used up.
  NumberDials M47;
  // The sheet-music chest (m49_1): M49_FIN_ARRAY 3, 1, 2, 4 (square, circle, triangle, star, as
  // the music box's lid shows); the notebook of the workshop goes if it is still held.
  NumberDials M49;

  // Called by the down button's close and by m55's last action.
  void M58FUN() { MFUN(58); }
  void beforeCloseUpCloses(const ClipPtr&) override { M58FUN(); }

 private:
  // m56: the pieces that its stages count (the level's row of LongShotSameAnimHit's HITARR).
  script::Step M56_LIST(std::vector<int> processes);
  // The crank handle back at the front of the panel after its first use, once (guard 99 or 100).
  script::Step RETURN60(int guard);
  // m55 "a2": the fluttering bird lets the taps through to the cage.
  script::Step FLY_NO_INPUT();
};

}  // namespace game
