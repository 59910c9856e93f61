/*
 * Maps a level number to a newly made script object, which the caller owns.
 */
#include "packages/Level_Class/LevelScript.h"

namespace game {

std::unique_ptr<LevelScript> makeLevel(int n, Game& game) {
  switch (n) {
    case 1:
      return makeLevel1(game);
    case 2:
      return makeLevel2(game);
    case 3:
      return makeLevel3(game);
    case 4:
      return makeLevel4(game);
    case 5:
      return makeLevel5(game);
    case 6:
      return makeLevel6(game);
    case 7:
      return makeLevel7(game);
    case 8:
      return makeLevel8(game);
    case 9:
      return makeLevel9(game);
    case 10:
      return makeLevel10(game);
    case 11:
      return makeLevel11(game);
    case 12:
      return makeLevel12(game);
    default:
      break;
  }
  // Numbers outside 1 to 12 get the plain base script, so the caller still receives an object, not
  // null.
  return std::make_unique<LevelScript>(game, n);
}

}  // namespace game
