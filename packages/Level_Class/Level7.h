#pragma once
// Level 7, the observatory: six zoom shots m59..m64, the floor chest m65 and the planet picture
// m66 (both used from the room with an item), the vault door m67 with its six blinking buttons,
// the biscuit tin and the screwdriver lying in the room, and three things to examine: the note
// (item 72), the wooden box (item 74) and the biscuit tin (item 71).
//
// Two puzzles are the level's own: the star chart of m62_1, where a glowing line is drawn with
// the finger through 30 stars, and the vault door's buttons, which blink and report when a
// pressed one has sunk in ("a4").
#include <vector>

#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/SwapPuzzle.h"
#include "platform/display/stage.h"

namespace game {

class Level7 : public LevelScript {
 public:
  explicit Level7(Game& game);
  ~Level7() override;

  // The sky lock of m64_1: M64_FRMARRAY, M64_FINARRAY, M64_FIRSTCLIP, M64_SECONDCLIP,
  // M64_CORRECTCOUNT, and the neighbours M64_POSARRAY in its table.
  SwapPuzzle M64;

  // Highlight of a chosen tile and of the drawn path.
  platform::Glow glow = SwapPuzzle::highlightGlow(8);

  // ---- the star chart (m62_1)
  static constexpr int M62_DOTS = 30;
  static constexpr double M62_LINE_WIDTH = 3;
  static constexpr uint32_t M62_LINE_COLOUR = 0xFFFF00;
  std::vector<int> M62_ptArr1;             // 1-based: the stars in the order to be crossed
  std::vector<int> M62_hitArr;             // the stars crossed so far, in order
  std::vector<ClipPtr> M62_eArr;           // line clips of the finished segments
  ClipPtr M62_con;                         // line clip of the segment being drawn
  std::weak_ptr<platform::Clip> M62_clip;  // the star pressed
  double M62_startX = 0, M62_startY = 0, M62_endX = 0, M62_endY = 0;
  // The finger's way since the last frame (stage points) and the last point tested.
  std::vector<platform::Point> M62_trail;
  platform::Point M62_probe;

  void StartFun();
  void ms_dwn(const Tap& press);
  void dummyFun();
  void mc_mov(platform::Point p);
  void mc_entr();
  void mc_up(platform::Point p);
  void checkFun();
  void EndFun();

  // ---- the vault door's buttons (m67)
  std::vector<int> M67_ORDER_ARRAY;  // 1-based
  int M67_ORDER_COUNT = 0;
  int M67_CORRECT_COUNT = 0;

  void M67_NUM_ORDER_PUZZLE(const Tap& tap);
  void FRAME_SCRIPT_CALL_FUN();
  void M67_CHECK_FUN();

 private:
  // The path puzzle's setup ("a2" of m62_1) and the button panel's ("a1" of m67).
  void M62_SETUP(const ClipPtr& closeUp);
  void M67_SETUP();
  ClipPtr dot(int i) const;
  ClipPtr dragclip() const;
  ClipPtr button(int i) const;
  void drawSegment(platform::Clip& line, double toX, double toY) const;
  // Moves the marker along the finger's way since the last test and crosses the first star met
  // (true), or tests the whole way and leaves the marker at its end (false).
  bool crossAlongTrail(platform::Clip& closeUp, platform::Clip& marker);
  bool crossStar(platform::Clip& marker);
  void removeLines();
  void detachListeners();

  std::weak_ptr<platform::Clip> m62_1_;
  platform::ListenerId moveListener_ = 0, upListener_ = 0, frameListener_ = 0;
};

}  // namespace game
