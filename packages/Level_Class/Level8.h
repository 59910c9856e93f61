#pragma once
// Level 8, the playroom: seven zoom shots m68..m74 and the battery lying on the floor.
//
// Two puzzles are the level's own: the arcade's ball catcher in m70_1, where six balls bounce in
// a walled box while a lamp sweeps over it and two buttons catch the balls of their colour in
// its light, one step per displayed frame; and the crate game of m73_1, where the crate is
// steered cell by cell along a fixed way of 18 steps over three stars. The picture board of
// m74_1 is the shared swap puzzle.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/SwapPuzzle.h"
#include "platform/display/overlap.h"
#include "platform/display/stage.h"

namespace game {

class Level8 : public LevelScript {
 public:
  explicit Level8(Game& game);
  ~Level8() override;

  // The picture board of m74_1: M74_FRMARRAY, M74_FINARRAY, M74_FIRSTCLIP, M74_SECONDCLIP,
  // M74_CORRECTCOUNT.
  SwapPuzzle M74;

  // Highlight of the crate (the swap puzzle draws its own, alike).
  platform::Glow glow = SwapPuzzle::highlightGlow(5);

  // ---- the ball catcher (m70_1)
  static constexpr int M70_BALLS = 6;
  static constexpr double M70_SWEEP = 210;  // the catcher turns at -210 and 210
  std::vector<double> M70_speed;            // 1-based, pixels per frame
  std::vector<double> M70_Angle;            // 1-based
  ClipPtr M70_CLIP;                         // the clip whose frames drive the balls
  int M70_HitCount = 0;

  void L8_M70_PUZ_START_FUN(const ClipPtr& closeUp);
  void ballmoveFun();
  void GreenMcFun(const Tap& tap);
  void RedMcFun(const Tap& tap);
  // Stops the ball game: the buttons go dead and the frame step is detached.
  void RemoveFun();
  // Leaving the arcade while its balls fall (m70's close-up at "a2") stops the game first.
  void beforeCloseUpCloses(const ClipPtr& closeUp) override;

  // ---- the crate game (m73_1)
  static constexpr int M73_STEPS = 18;
  static constexpr double M73_MOVE_SECONDS = 0.5;
  std::vector<int> M73_ORDER_ARRAY;  // 1-based: the arrow expected at each step
  std::vector<int> M73_CLIP_ARRAY;   // 1-based: the cell g<k> each step reaches
  std::vector<int> M73_STAR_ARRAY;   // 1-based: the star s<k> hidden at each step, 0 for none
  int M73_COUNT = 0;
  int M73_ORDERCOUNT = 0;
  bool M73_BOX_PRESSED = false;

  void PUZZLE_START_FUN();
  void BoxMcFun(const Tap& tap);
  void ButtonAddFun(const Tap& tap);
  void M73_CHECK_FUN();

 private:
  ClipPtr ball(int i) const;
  ClipPtr inM70(const std::string& path) const;
  ClipPtr inM73(const std::string& path) const;
  // GreenMcFun and RedMcFun: catch the first ball of first..last in the catcher's light.
  void catchFrom(int first, int last);
  void showCatches();
  void moveCatcher(platform::Clip& catcher);
  // The ball box (container) and its four walls, as drawn during one tick.
  struct BallBox {
    enum Wall { Left, Right, Up, Down };
    explicit BallBox(const platform::Clip& container);
    platform::DrawnShapes floor;
    std::array<std::optional<platform::DrawnShapes>, 4> walls;
  };
  void moveBall(int i, platform::Clip& b, const BallBox& box);
  void detachBallStep();

  std::weak_ptr<platform::Clip> m70_1_, m73_1_;
  platform::ListenerId frameListener_ = 0;
};

}  // namespace game
