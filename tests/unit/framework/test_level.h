#pragma once
// The level script of the interaction test scene (tests/scenes/interaction_scene.art). It plays
// level 1's slot (zoom range 1..9, examinable item 5), and wires one clip per mechanism.
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"
#include "packages/Level_Class/SwapPuzzle.h"
#include "packages/Level_Class/TapOrderPuzzle.h"

namespace testing_support {

class TestLevel : public game::LevelScript {
 public:
  explicit TestLevel(game::Game& game);

  // Processes of the scene (any free numbers: only the zoom rows of 1..9 are fixed).
  static constexpr int M1_FIRST = 30, M1_SECOND = 31;
  static constexpr int M2_SOLVED = 32, M2_GUARD = 33;
  static constexpr int M3_GUARD = 34, M3_SOLVED = 35;
  static constexpr int M4_GUARD = 36, M4_SOLVED = 16;  // 16 exhausts zoom shot 4
  static constexpr int M6_USES[2] = {42, 43};
  static constexpr int M7_DONE[2] = {44, 45};
  static constexpr int M8_DONE = 18;  // exhausts zoom shot 8
  static constexpr int M9_DONE[2] = {46, 47};
  static constexpr int M10_USED = 40, M10_GUARD = 41;
  static constexpr int M11_USES[2] = {48, 49};
  static constexpr int M12_USES[2] = {50, 51};
  static constexpr int M13_USES[2] = {55, 56};
  static constexpr int M5_SEEN = 54;
  static constexpr int IN1_FIRST = 52, IN1_SECOND = 53;

  game::NumberDials M2;
  game::TapOrderPuzzle M3;
  game::SwapPuzzle M4;
};

}  // namespace testing_support
