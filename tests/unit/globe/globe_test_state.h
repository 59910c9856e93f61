#pragma once

// A game state far from the defaults in every saved field, so that a lost or
// mixed-up field shows in a comparison.

#include "packages/Globe/Globe1.h"

namespace globe_test {

inline const int kPieced[] = {10, 21, 23, 32, 57, 58, 94, 97};

inline void playSomeGame(game::Globe1& g) {
  g.CompleteArr[3] = 1;
  g.CompleteArr[5] = 0;  // opened by its level
  g.ObjectTakeArr[1] = 1;
  g.ObjectTakeArr[112] = 1;
  g.HitProcessArr[24] = 1;
  g.HitProcessArr[213] = 1;
  g.HitProcessArr[226] = 1;
  g.array = {13, 21, 5};
  for (int K : kPieced) {
    g.pieceCount(K) = K;
    g.hitCount(K) = K + 1;
    for (int s = 1; s <= game::Globe1::piecesOf(K); s += 2) g.pieceTaken(K, s) = 1;
  }
  g.GLOBE_ARR[1] = 1;
  g.GLOBE_ARR[2] = 0;
  g.GLOBELOAD_ARR[4] = 0;
  g.timeCnt = 477.5;
  g.score = 1234;
  g.TopCount = 13;
  g.IdNum = 4;
  g.Btn_VisibleArray[2] = {0, 1, 0, 1, 1};
  g.Btn_VisibleArray[12] = {0, 0, 0, 0, 1};
  g.LEVEL11_COM = true;
  g.ZoomCheckFun(6);  // rebuilds ZoomCheckArr from the flags above
}

}  // namespace globe_test
