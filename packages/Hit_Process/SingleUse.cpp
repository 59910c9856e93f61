/*
 * Plays the target on when the selected item is the expected one; no process is set here, unlike
 * in multiItemUse.
 */
#include "packages/Hit_Process/SingleUse.h"

#include "packages/Game_Process/InventoryClass.h"

namespace game::hit {

void singleUse(int item, const Use& u) {
  if (!u.attempt() || u.selected != item) return unselect(u);
  playOn(u.hitClip);
  unmark(u, u.selected);
  u.selection.PANNAL_SPLICE_FUN(u.selected, u.state);  // it stays taken
  clearSelection(u);
}

}  // namespace game::hit
