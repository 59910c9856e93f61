/*
 * Passes a use of a pieced item to sameItemUse with the current level's process list, showing a
 * marker for each use.
 */
#include "packages/Hit_Process/LongShotSameHit.h"

#include "packages/Game.h"
#include "packages/Main_Game/GameClass.h"

namespace game {

// On level 2 the first use completes 37 and shows s1; the second completes 38 and shows s2.
LongShotSameHit::LongShotSameHit(Game& g) : game(g) { HITARR[2] = {37, 38}; }

void LongShotSameHit::LONG_SHOT_SAME_HIT(const platform::ClipPtr& hitClip, const platform::ClipPtr& tapArea,
                                         const platform::ClipPtr& content, int item, InventoryClass& selection,
                                         bool pressed, int selected, Globe1& state) {
  hit::sameItemUse(game, hit::listOf(HITARR, game.shell->LEVEL_NUM), item,
                   {hitClip, tapArea, content, selection, pressed, selected, state}, {true, false});
}

}  // namespace game
