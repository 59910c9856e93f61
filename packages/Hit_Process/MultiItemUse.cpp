/*
 * Handles a target that takes several different items in any order. The selected item is looked up
 * in the list, the process at the same index is set, the markers of all done entries are brought
 * up to date, and the item is spliced from the panel.
 */
#include "packages/Hit_Process/MultiItemUse.h"

#include <algorithm>
#include <string>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "platform/display/stage.h"

namespace game::hit {

void multiItemUse(Game& game, const HitItemList& list, const Use& u, MultiItemRule rule) {
  if (!u.attempt()) return unselect(u);
  auto at = std::find(list.items.begin(), list.items.end(), u.selected);
  const size_t j = size_t(at - list.items.begin());
  // An item whose index lies past the end of a shorter process list counts as a wrong one.
  if (at == list.items.end() || j >= list.processes.size()) return unselect(u);
  if (rule.tapAreaItem != 0 && u.selected != rule.tapAreaItem) return unselect(u);

  Globe1& g = u.state;
  auto done = [&](size_t i) { return g.HitProcessArr[size_t(list.processes[i])] == 1; };
  const size_t n = std::min(list.items.size(), list.processes.size());
  // Worked out before the new process is set, so that using an item again once all are done does
  // not play the target on a second time.
  bool allBefore = true;
  for (size_t i = 0; i < n; ++i) allBefore = allBefore && done(i);

  g.HitProcessArr[size_t(list.processes[j])] = 1;
  bool allNow = true;
  for (size_t i = 0; i < n; ++i) {
    if (!done(i)) {
      allNow = false;
      continue;
    }
    const std::string marker = "s_" + std::to_string(list.items[i]);
    if (!rule.markerToFrame2) {
      showMarker(game, u.hitClip, marker);
    } else if (ClipPtr m = u.hitClip->child(marker)) {
      m->gotoAndStop(2);
    } else {
      game.stage.reportError("clip '" + u.hitClip->name() + "' has no marker " + marker);
    }
  }
  if (allNow && !allBefore) playOn(u.hitClip);
  unmark(u, u.selected);
  u.selection.PANNAL_SPLICE_FUN(u.selected, g);
  clearSelection(u);
}

}  // namespace game::hit
