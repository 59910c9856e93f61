#pragma once
// The inventory panel's slots: selecting the item to use on a target, opening the examine view
// of an examinable item, and taking a used item out of the panel.
#include <array>
#include <vector>

#include "platform/display/clip.h"

namespace game {

struct Game;
class Globe1;

class InventoryClass {
 public:
  using ClipPtr = platform::ClipPtr;
  explicit InventoryClass(Game& game);

  Game& game;
  Globe1& GLB_CLASS;  // the state class: the game's one state

  // The selected item (its slot shows frame 2); at most one.
  bool PAN_PRESSED = false;
  int PAN_ID = 0;
  // The open examine view: set together, and exactly while the inner window shows one.
  bool INV_PRESSED = false;
  int INV_ID = 0;
  int INV_GO_NUM = 0;  // the inner-window frame of the open view
  // Stored at wiring: the panel, its content and the flying clip.
  ClipPtr PAN_CLIP, CON_CLIP, CAL_CLIP;

  // Per level 1..12, per inner-window frame: the examinable item (0 = none). Inner-window
  // frames are numbered across the whole game.
  std::array<std::vector<int>, 13> INV_ARR;

  // The state arguments below are the state class as the callers pass it: always the game's one
  // state, the one GLB_CLASS names, which is what these operations use.
  void INVENTORY_CLICK_FUN(const ClipPtr& pannals, const ClipPtr& content, const ClipPtr& called, Globe1& state);
  void PAN_CLICK_FUN(const platform::PointerEvent& tap);
  void RESET_FUN();     // nothing selected
  void RESET_GO_FUN();  // every slot at its unselected frame
  // Takes the item out of the panel list (it stays taken): its slot is parked and the wired
  // panel laid out again. Nothing happens when it is not listed.
  void PANNAL_SPLICE_FUN(int objectNumber, Globe1& state);

  // The panel's one layout, from the state: nothing selected, and the slot of each listed item
  // on the marker of its place in the list, unselected and shown; with a level, the piece
  // counts of that level's pieced objects too. funloop comes here.
  void layOutPanel(const ClipPtr& content, const Globe1& state, int countsOfLevel = 0);
  // The wired panel laid out with the current level's piece counts, while the game page shows
  // it (off the stage it is a panel of an earlier visit): ARRANGE_FUN comes here.
  void arrangeWiredPanel();
  // The wired panel's slot of this item goes back out of sight, unselected: RE_ORDER_FUN.
  void parkSlot(int objectNumber);

  // The inner-window frame that shows item K's examine view in `level`; 0 when it has none.
  int examineFrameOf(int level, int K) const;
  // The item that inner-window frame i of `level` examines; 0 when none.
  int examinedItemAt(int level, int frame) const;

 private:
  ClipPtr slot(int K) const;
  // The listed, shown slot whose centre lies nearest the tap (`hit` itself when none is nearer).
  platform::Clip* nearestSlot(platform::Clip* hit, platform::Point stagePoint) const;
  ClipPtr innerWindow() const;
};

}  // namespace game
