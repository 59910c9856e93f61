/*
 * Passes a use of a pieced item to sameItemUse with the current level's process list, showing no
 * markers and playing the target on after each use.
 */
#include "packages/Hit_Process/LongShotSameAnimHit.h"

#include "packages/Game.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

// On level 6 the first, second and third use complete 107, 108 and 109 in turn.
LongShotSameAnimHit::LongShotSameAnimHit(Game& g) : game(g) { HITARR[6] = {107, 108, 109}; }

void LongShotSameAnimHit::LONG_SHOT_SAME_HIT_ANIM(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                                                  const platform::ClipPtr& content, int item, InventoryClass& selection,
                                                  bool pressed, int selected, Globe1& state) {
  hit::sameItemUse(game, hit::listOf(HITARR, game.shell->LEVEL_NUM), item,
                   {hitClip, tapArea, content, selection, pressed, selected, state}, {false, true});
}

}  // namespace game
