/*
 * Gathers the tap's arguments and passes them to multiItemUse. The 0 lets any item of the list
 * count on this tap area, and the false makes done markers visible instead of moving them to frame
 * 2.
 */
#include "packages/Hit_Process/ZoomShotSingleHitMultipleMc.h"

#include "packages/Hit_Process/MultiItemUse.h"

namespace game {

void ZoomShotSingleHitMultipleMc::ZOOM_SHOT_SINGLE_MUL_HIT(const platform::ClipPtr& hitClip,
                                                           const platform::ClipPtr& tapArea,
                                                           const platform::ClipPtr& content, const HitItemList& list,
                                                           InventoryClass& selection, bool pressed, int selected,
                                                           Globe1& state) {
  hit::multiItemUse(game, list, {hitClip, tapArea, content, selection, pressed, selected, state}, {0, false});
}

}  // namespace game
