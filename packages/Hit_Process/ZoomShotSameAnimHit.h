#pragma once
// One pieced item used several times on one close-up target, which plays one stage on after every use.
#include "packages/Hit_Process/HitCommon.h"

namespace game {

class ZoomShotSameAnimHit {
 public:
  explicit ZoomShotSameAnimHit(Game& game);
  Game& game;

  // Per level: the processes that successive uses complete. A level may replace its own row
  // before it wires a stage that takes another pieced item.
  hit::ProcessLists HITARR;

  void ZOOM_SHOT_SAME_HIT_ANIM(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                               const platform::ClipPtr& content, int item, InventoryClass& selection, bool pressed,
                               int selected, Globe1& state);
};

}  // namespace game
