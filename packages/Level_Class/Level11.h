#pragma once
// Level 11, the pump room: ten zoom shots m92..m101, the round wall hatch m102 and the dark
// m103 (scene clips), the fuel can and, once the lights are on, two fuses and the oil can lying
// in the room. Played in two phases: the generator's start (m93) lights the room, and m103 then
// opens the other eight zoom shots at once. The three valves are tap counters; the middle part
// of the room ends when all three are open (process 190), which blows the wall hatch open once
// (the saved mark LEVEL11_COM).
#include <string>
#include <vector>

#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/TapOrderPuzzle.h"

namespace game {

class Level11 : public LevelScript {
 public:
  explicit Level11(Game& game);

  // The fuel can always; the two fuses and the oil can only once the lights are on (177).
  void COLLECTING_OBJ_FUN() override;

  // The keypad of the wall safe m95_1: its answer M95_ORDER_ARRAY, its counts M95_ORDER_COUNT
  // and M95_CORRECT_COUNT.
  TapOrderPuzzle M95;
  // Processes of the switches c1 and c2 of m99_1.
  std::vector<int> HIT_MC_ARR{0, 183, 184};

  // A tap on a switch of the pump panel (m99_1).
  void M99_NUM_CHANGE_FUN(const platform::PointerEvent& tap);

 private:
  // clickmc of a valve, tapped until it shows frame F; then the close-up stops at `next`.
  script::Step L11_TAP_COUNTER_FUN(int F, const std::string& next);
  // The last of the three valves sets 190 and, after 300 ms, closes its zoom shot.
  script::Step L11_THREE_WAY_CHECK_FUN();
  // Once 190 is done, the first long shot of a valve to arrive blows the wall hatch open.
  script::Step L11_REVEAL_FUN();
  // The switches of the pump panel, from their processes.
  script::Step L11_M99_SWITCHES_FUN();
  // The pump panel's switches shown from their processes, none clickable: in the room's view
  // and on the lit panel.
  script::Step L11_M99_SWITCH_FRAMES_FUN();
  // The water of the scene goes (the drain pump has run).
  script::Step L11_DRAIN_HIDE_FUN();
  // The drain pump's lamp shows whether the panel gives it power.
  script::Step L11_M100_POWER_FUN();
  // While dark, m103 and its children let taps through to the clips below.
  script::Step L11_M103_TAPS_THROUGH_FUN();

  std::weak_ptr<platform::Clip> m99_1_;
};

}  // namespace game
