#pragma once
// One item on one target in a close-up or an examine view: the right item plays the target on and leaves the panel.
#include "packages/Hit_Process/HitCommon.h"

namespace game {

class ZoomShotSingleHit {
 public:
  explicit ZoomShotSingleHit(Game& g) : game(g) {}
  Game& game;

  void ZOOM_SHOT_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                     const platform::ClipPtr& content, int item, InventoryClass& selection, bool pressed, int selected,
                     Globe1& state);
};

}  // namespace game
