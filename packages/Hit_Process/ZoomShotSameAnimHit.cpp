/*
 * Passes a use of a pieced item to sameItemUse with the current level's process list, showing no
 * markers and playing the target on after each use.
 */
#include "packages/Hit_Process/ZoomShotSameAnimHit.h"

#include "packages/Game.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

// Four processes a row: on level 3 the first use completes 49 and the fourth 52.
ZoomShotSameAnimHit::ZoomShotSameAnimHit(Game& g) : game(g) {
  HITARR[3] = {49, 50, 51, 52};
  HITARR[4] = {61, 62, 63, 64};
}

void ZoomShotSameAnimHit::ZOOM_SHOT_SAME_HIT_ANIM(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                                                  const platform::ClipPtr& content, int item, InventoryClass& selection,
                                                  bool pressed, int selected, Globe1& state) {
  hit::sameItemUse(game, hit::listOf(HITARR, game.shell->LEVEL_NUM), item,
                   {hitClip, tapArea, content, selection, pressed, selected, state}, {false, true});
}

}  // namespace game
