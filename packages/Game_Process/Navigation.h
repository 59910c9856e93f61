#pragma once
// The buttons around the scene: the four arrows and the close button of the inner window.
#include "platform/display/clip.h"

namespace game {

struct Game;

class Navigation {
 public:
  using ClipPtr = platform::ClipPtr;
  explicit Navigation(Game& g) : game(g) {}

  Game& game;

  ClipPtr NAV_MC;  // the level clip whose buttons are driven

  // Shows the arrows the level's table allows (only the down button while a zoom shot is open)
  // and wires all five buttons.
  void NAVIGATION_FUN(const ClipPtr& levelClip);
  // Closes the inner window, or backs out of a nested view inside it.
  void BTN_CLOSE_FUN();

  void RightBtnFun(const platform::PointerEvent& tap);
  void LeftBtnFun(const platform::PointerEvent& tap);
  void UpBtnFun(const platform::PointerEvent& tap);
  void DownBtnFun(const platform::PointerEvent& tap);
  void CloseBtnFun(const platform::PointerEvent& tap);
};

}  // namespace game
