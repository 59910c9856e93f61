#pragma once
// Several different items, each on its own tap area of one close-up; each done marker turns to its second frame, the
// last plays the target on.
#include "packages/Hit_Process/HitCommon.h"
#include "packages/Hit_Process/HitItemList.h"

namespace game {

class ZoomShotMultipleHitMultipleMc {
 public:
  explicit ZoomShotMultipleHitMultipleMc(Game& g) : game(g) {}
  Game& game;

  void ZOOM_SHOT_MUL_MUL_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                             const platform::ClipPtr& content, const HitItemList& list, InventoryClass& selection,
                             bool pressed, int selected, Globe1& state, int tapAreaItem);
};

}  // namespace game
