/*
 * Carries out the parts of an item use that the handlers share, ending each outcome with the
 * selection cleared. A failed attempt goes through unselect and leaves counts and processes alone;
 * a right one in sameItemUse raises the item's hit count, completes the next open process, takes
 * one piece away and then updates the panel and the target.
 */
#include "packages/Hit_Process/HitCommon.h"

#include <string>

#include "packages/Game.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game::hit {

void unmark(const Use& u, int K) {
  // The content may be null here, because unselect also runs when attempt() fails for a missing
  // clip.
  if (!u.content || K == 0) return;
  if (ClipPtr slot = u.content->child("md" + std::to_string(K))) slot->gotoAndStop(1);
}

void clearSelection(const Use& u) {
  u.selection.PAN_PRESSED = false;
  u.selection.PAN_ID = 0;
  u.selection.RESET_FUN();
}

void unselect(const Use& u) {
  unmark(u, u.selected);
  clearSelection(u);
}

void playOn(const ClipPtr& hitClip) { hitClip->gotoAndPlay(hitClip->currentFrame() + 1); }

void showMarker(Game& game, const ClipPtr& hitClip, const std::string& name) {
  if (ClipPtr m = hitClip->child(name))
    m->setVisible(true);
  else
    game.stage.reportError("clip '" + hitClip->name() + "' has no marker " + name);
}

const std::vector<int>& listOf(const ProcessLists& lists, int level) {
  static const std::vector<int> none;
  // Row 0 is never handed out; level 0 or 13 yields the empty list.
  return level >= 1 && level <= 12 ? lists[size_t(level)] : none;
}

void sameItemUse(Game& game, const std::vector<int>& processes, int item, const Use& u, SameItemRule rule) {
  // Past this check hitClip and content are known to be present, so the code below uses them
  // without testing.
  if (!u.attempt()) return unselect(u);
  if (u.selected != item) return unselect(u);
  const int K = item;
  if (Globe1::piecesOf(K) == 0) {
    game.stage.reportError("item " + std::to_string(K) + " is used as a pieced item but has no pieces");
    return unselect(u);
  }
  Globe1& g = u.state;
  // Counting up before reading makes the first use number 1, which matches marker s1.
  const int uses = ++g.hitCount(K);
  // One process per use, in list order; the list belongs to the level, the count to the item.
  for (int p : processes) {
    if (g.HitProcessArr[size_t(p)] == 0) {
      if (rule.markers) showMarker(game, u.hitClip, "s" + std::to_string(uses));
      g.HitProcessArr[size_t(p)] = 1;
      break;
    }
  }
  const int held = --g.pieceCount(K);
  if (held == 0) {
    // A piece found later puts the item back into the panel.
    g.ObjectTakeArr[size_t(K)] = 0;
    u.selection.PANNAL_SPLICE_FUN(K, g);
  } else if (held > 0) {
    if (ClipPtr slot = u.content->child("md" + std::to_string(K)))
      if (ClipPtr count = slot->child("stxt")) {
        count->setText(std::to_string(held));
        count->setVisible(true);
      }
  }
  // With the list {37, 38} and playEveryUse off, use 1 does not play the target on and use 2 does.
  if (rule.playEveryUse || uses == int(processes.size())) playOn(u.hitClip);
  unmark(u, K);
  clearSelection(u);
}

}  // namespace game::hit
