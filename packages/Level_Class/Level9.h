#pragma once
// Level 9, the harbour office at the foot of the lighthouse: six zoom shots m75..m80 (the
// keeper's desk, the wall safe with eight number wheels, the brass plate in the crate, the
// flag cabinet, the flag locker and the mail tube), three things seen from the room (the fuse
// board m81, the wired crate m82 and the glass cabinet's door m83), the pliers on the floor and
// the gift box brought from room 8 (item 85) to look into.
//
// The crate (m82) and the glass cabinet's door (m83) hide the zoom shots m77 and m78, which
// start closed: cutting the crate's wire opens m77, the door's push button opens m78.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"
#include "packages/Level_Class/SwapPuzzle.h"

namespace game {

class Level9 : public LevelScript {
 public:
  explicit Level9(Game& game);

  // The safe's number wheels of m76_1: M76_FIN_ARRAY and M76_NUM_CHANGE_FUN.
  NumberDials M76;
  // The flag locker of m79_1: M79_FRMARRAY, M79_FINARRAY, M79_FIRSTCLIP, M79_SECONDCLIP,
  // M79_CORRECTCOUNT, and the neighbours M79_POSARRAY in its table.
  SwapPuzzle M79;
};

}  // namespace game
