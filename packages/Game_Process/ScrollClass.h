#pragma once
// Scrolls the inventory panel's content up and down by whole pages.
#include "platform/display/clip.h"

namespace game {

struct Game;

class ScrollClass {
 public:
  using ClipPtr = platform::ClipPtr;
  explicit ScrollClass(Game& g) : game(g) {}
  ~ScrollClass();  // a scroll still under way must not end on a game that is gone

  Game& game;

  // The panel, its content and the flying clip, kept for the whole level (level scripts read
  // ContentClip and CalledClip to wire collectibles and targets).
  ClipPtr PannalsClip, ContentClip, CalledClip;

  static constexpr double PAGE = 390;
  // Only the start of a step is tested against this, so the content rests at 0, -390, ...,
  // -2730: eight pages.
  static constexpr double LAST_STEP_FROM = -2690;

  void arr_Fun(const ClipPtr& pannals, const ClipPtr& content, const ClipPtr& called);
  void UpArrFun(const platform::PointerEvent& tap);
  void DownArrFun(const platform::PointerEvent& tap);

 private:
  void scrollBy(double dy);
};

}  // namespace game
