/*
 * Compares what the game page shows with what the game's state says and returns the first
 * contradiction as a sentence, or nothing. The order is the examine view, the open close-up, the
 * back-out targets of the down and close buttons, then the selected item. Since the first hit ends
 * the check, later contradictions stay unreported until the earlier one is gone. It changes no
 * state itself.
 */
#include "tests/unit/reliability/dead_ends.h"

#include <algorithm>

#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"

namespace reliability {

namespace {

// A missing clip counts as not shown, so an absent button is reported like a hidden one.
bool shownWithTap(const platform::ClipPtr& c) { return c && c->visible() && c->hasTap(); }

}  // namespace

std::optional<std::string> deadEnd(game::Game& game) {
  game::GameClass& shell = *game.shell;
  // Nothing is judged away from the game page, so an empty result there does not mean the state
  // was checked.
  if (!shell.GAMEMC || shell.GAMEMC->currentLabel() != "a6" || !shell.GAME_LEVEL_MC) return std::nullopt;
  const platform::ClipPtr level = shell.GAME_LEVEL_MC;
  const game::InventoryClass& inv = *game.inventory;
  const game::Globe1& globe = *game.globe;

  if (platform::ClipPtr window = level->child("InWind")) {
    const bool viewShown = window->currentLabel() != "empty";
    if (viewShown && !shownWithTap(level->child("CloseBtn")))
      return "the examine view at \"" + window->currentLabel() + "\" shows no close button: it cannot be closed";
    const bool marked = inv.INV_PRESSED || inv.INV_ID != 0 || inv.INV_GO_NUM != 0;
    // An open view needs all three fields to agree, while with a closed one a single leftover is
    // enough to report. With the window on frame 5, INV_GO_NUM 4 is reported; with it on "empty",
    // so is INV_ID 3 alone.
    const bool whole = inv.INV_PRESSED && inv.INV_ID != 0 && inv.INV_GO_NUM == window->currentFrame();
    if (viewShown ? !whole : marked)
      return "the examined item (" + std::to_string(inv.INV_PRESSED) + ", " + std::to_string(inv.INV_ID) + ", " +
             std::to_string(inv.INV_GO_NUM) + ") does not say what the inner window shows (\"" +
             window->currentLabel() + "\")";
  }
  if (globe.TopCount != 0 && !shownWithTap(level->child("DownBtn")))
    return "the close-up of zoom shot " + std::to_string(globe.TopCount) + " shows no down button";
  // A back-out target is a nested view on show: one gone, or backed out of already, would take
  // the next down or close tap for nothing.
  const game::ZoomShots& zoom = *game.zoomShots;
  // A target counts only when its flag is set and a clip is held; label a1 is the state after
  // backing out.
  auto staleTarget = [](bool pressed, const platform::ClipPtr& held) {
    return pressed && held && (!held->onStage() || held->currentLabel() == "a1");
  };
  if (staleTarget(zoom.DOWNPARENT_PRESSED, zoom.DOWNPARENT_CLIP))
    return "the down button would back out of '" + zoom.DOWNPARENT_CLIP->name() + "', which shows no nested view";
  if (staleTarget(zoom.CDOWNPARENT_PRESSED, zoom.CDOWNPARENT_CLIP))
    return "the close button would back out of '" + zoom.CDOWNPARENT_CLIP->name() + "', which shows no nested view";

  // The selection: nothing selected unseen, nothing shown selected that is not.
  const platform::ClipPtr content = level->find("pannals/content");
  if (!content) return std::nullopt;
  // The opposite half, PAN_PRESSED with an ID that is not in the panel, is caught by the last
  // check.
  if (!inv.PAN_PRESSED && inv.PAN_ID != 0) return "item " + std::to_string(inv.PAN_ID) + " is half selected";
  for (int K : globe.array) {
    platform::ClipPtr slot = content->child("md" + std::to_string(K));
    if (!slot) continue;
    const bool selected = inv.PAN_PRESSED && inv.PAN_ID == K;
    // Frame 2 is the selected look. Comparing the two booleans finds both a selected item shown
    // plain and a plain item shown selected.
    if (selected != (slot->currentFrame() == 2))
      return "item " + std::to_string(K) +
             (selected ? " is selected but its slot shows unselected"
                       : "'s slot shows selected but it is not the selected item");
  }
  // The loop visits only items in the panel, so a selected item that has left it would otherwise
  // pass unnoticed.
  if (inv.PAN_PRESSED && std::find(globe.array.begin(), globe.array.end(), inv.PAN_ID) == globe.array.end())
    return "item " + std::to_string(inv.PAN_ID) + " is selected but not in the panel";
  return std::nullopt;
}

}  // namespace reliability
