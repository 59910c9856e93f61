/*
 * Gathers the tap's arguments into a Use and leaves the whole decision to singleUse, which
 * compares the selected item with the expected one.
 */
#include "packages/Hit_Process/ZoomShotSingleHit.h"

#include "packages/Hit_Process/SingleUse.h"

namespace game {

void ZoomShotSingleHit::ZOOM_SHOT_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                                      const platform::ClipPtr& content, int item, InventoryClass& selection,
                                      bool pressed, int selected, Globe1& state) {
  hit::singleUse(item, {hitClip, tapArea, content, selection, pressed, selected, state});
}

}  // namespace game
