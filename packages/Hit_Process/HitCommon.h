#pragma once
// What every item-use handler shares: the three outcomes end with nothing selected.
#include <array>
#include <string>
#include <vector>

#include "platform/display/clip.h"

namespace game {

struct Game;
class Globe1;
class InventoryClass;

namespace hit {

using ClipPtr = platform::ClipPtr;

// The arguments every handler takes, gathered for the length of one call.
struct Use {
  ClipPtr hitClip;  // plays on after a success
  ClipPtr tapArea;
  ClipPtr content;  // the panel's content, holding slot md<K>
  InventoryClass& selection;
  bool pressed;  // PAN_PRESSED at tap time
  int selected;  // PAN_ID at tap time
  Globe1& state;

  bool clipsPresent() const { return hitClip && tapArea && content; }
  // An item is selected and the clips are there; whether it is the right one is the caller's.
  bool attempt() const { return pressed && selected != 0 && clipsPresent(); }
};

// Slot md<K> back to its unselected frame.
void unmark(const Use& u, int K);
// Nothing selected afterwards, whatever the outcome.
void clearSelection(const Use& u);
// A wrong item, or nothing selected: the slot of whatever number was passed is unmarked and the
// selection cleared; nothing else changes.
void unselect(const Use& u);
// The hit clip plays on from the frame after the one it shows.
void playOn(const ClipPtr& hitClip);
// Shows marker `name` of the hit clip (a marker that the artwork lacks is reported).
void showMarker(Game& game, const ClipPtr& hitClip, const std::string& name);

// The shared body of the four handlers that count the uses of one pieced item on one target.
struct SameItemRule {
  bool markers;       // show s<n> for the n-th use
  bool playEveryUse;  // play on after each use instead of after the last
};
void sameItemUse(Game& game, const std::vector<int>& processes, int item, const Use& u, SameItemRule rule);

// The HITARR tables: per level 1..12, the processes that successive uses complete.
using ProcessLists = std::array<std::vector<int>, 13>;
const std::vector<int>& listOf(const ProcessLists& lists, int level);

}  // namespace hit
}  // namespace game
