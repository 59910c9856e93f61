#pragma once
// One pieced item used several times on one target in the room, with markers; the last use plays it on.
#include "packages/Hit_Process/HitCommon.h"

namespace game {

class LongShotSameHit {
 public:
  explicit LongShotSameHit(Game& game);
  Game& game;

  // Per level: the processes that successive uses complete. A level may replace its own row
  // before it wires a stage that takes another pieced item.
  hit::ProcessLists HITARR;

  void LONG_SHOT_SAME_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                          const platform::ClipPtr& content, int item, InventoryClass& selection, bool pressed,
                          int selected, Globe1& state);
};

}  // namespace game
