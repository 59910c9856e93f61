#pragma once
// Several different items, each used once on one close-up target in any order; each shows its marker, the last plays
// the target on.
#include "packages/Hit_Process/HitCommon.h"
#include "packages/Hit_Process/HitItemList.h"

namespace game {

class ZoomShotSingleHitMultipleMc {
 public:
  explicit ZoomShotSingleHitMultipleMc(Game& g) : game(g) {}
  Game& game;

  void ZOOM_SHOT_SINGLE_MUL_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                                const platform::ClipPtr& content, const HitItemList& list, InventoryClass& selection,
                                bool pressed, int selected, Globe1& state);
};

}  // namespace game
