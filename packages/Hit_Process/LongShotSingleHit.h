#pragma once
// One item on one target that lies in the room rather than in a close-up; it behaves as the close-up target does.
#include "packages/Hit_Process/HitCommon.h"

namespace game {

class LongShotSingleHit {
 public:
  explicit LongShotSingleHit(Game& g) : game(g) {}
  Game& game;

  void LONG_SHOT_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                     const platform::ClipPtr& content, int item, InventoryClass& selection, bool pressed, int selected,
                     Globe1& state);
};

}  // namespace game
