#pragma once
// One pieced item used on one close-up target once per process of the level's list: each use shows a marker, the last
// plays the target on.
#include "packages/Hit_Process/HitCommon.h"

namespace game {

class ZoomShotSameHit {
 public:
  explicit ZoomShotSameHit(Game& game);
  Game& game;

  // Per level: the processes that successive uses complete. A level may replace its own row
  // before it wires a stage that takes another pieced item.
  hit::ProcessLists HITARR;

  void ZOOM_SHOT_SAME_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                          const platform::ClipPtr& content, int item, InventoryClass& selection, bool pressed,
                          int selected, Globe1& state);
};

}  // namespace game
