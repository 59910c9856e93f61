#pragma once

// What each zoom shot waits for before it counts as exhausted.

#include <vector>

namespace game {

struct ZoomNeed {
  enum class Kind {
    Object,   // ObjectTakeArr[number]
    Process,  // HitProcessArr[number]
    Piece,    // the piece flag OBJECT<number>COUNT_<piece>
  };
  Kind kind;
  int number;
  int piece = 0;
};

// The flags of zoom shot K in table order; empty for zoom numbers that lie
// outside every level's range and for K outside 1..110.
const std::vector<ZoomNeed>& zoomNeeds(int K);

}  // namespace game
