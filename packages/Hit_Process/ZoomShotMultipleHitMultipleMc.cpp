/*
 * Gathers the tap's arguments and passes them to multiItemUse with the one item that this tap area
 * accepts. Another item of the same list is refused here, and done markers go to frame 2 instead
 * of being shown.
 */
#include "packages/Hit_Process/ZoomShotMultipleHitMultipleMc.h"

#include "packages/Hit_Process/MultiItemUse.h"

namespace game {

void ZoomShotMultipleHitMultipleMc::ZOOM_SHOT_MUL_MUL_HIT(const platform::ClipPtr& hitClip,
                                                          const platform::ClipPtr& tapArea,
                                                          const platform::ClipPtr& content, const HitItemList& list,
                                                          InventoryClass& selection, bool pressed, int selected,
                                                          Globe1& state, int tapAreaItem) {
  hit::multiItemUse(game, list, {hitClip, tapArea, content, selection, pressed, selected, state}, {tapAreaItem, true});
}

}  // namespace game
