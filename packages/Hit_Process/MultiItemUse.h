#pragma once
// The shared body of the two handlers where several different items are each used once on one
// target, in any order; the target plays on once all are done.
#include "packages/Hit_Process/HitCommon.h"
#include "packages/Hit_Process/HitItemList.h"

namespace game::hit {

struct MultiItemRule {
  int tapAreaItem;      // 0: any item of the list; else only this one counts here
  bool markerToFrame2;  // done markers s_<item> go to frame 2 instead of being shown
};
void multiItemUse(Game& game, const HitItemList& list, const Use& u, MultiItemRule rule);

}  // namespace game::hit
