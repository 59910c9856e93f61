#pragma once
// Buttons c1..cB pressed in a fixed order. A wrong order, or the right one before the guard
// step is done, is cleared after the L-th press. The strict variant (`firstWrongResets`) counts
// every press, of a pressed button too, and clears the attempt at the first wrong one.
#include <string>
#include <vector>

#include "packages/Level_Class/ScriptWords.h"

namespace game {

class LevelScript;

class TapOrderPuzzle {
 public:
  struct Table {
    int buttons;              // B
    std::vector<int> answer;  // button numbers, L of them
    int guard;                // a process that must be done first (0: none)
    std::string solved;       // the label played 300 ms after the solve
    bool sound = false;       // "numtext" on each counted press
    // Strict variant: a press of any button counts (pressed again too: an answer may repeat a
    // button) and the first wrong press, or any press before the guard, clears the attempt.
    bool firstWrongResets = false;
    bool handCursor = true;  // whether the buttons show the hand cursor
  };
  TapOrderPuzzle(LevelScript& level, Table table);

  std::vector<int> ORDER_ARRAY;  // 1-based: ORDER_ARRAY[1..L]
  int ORDER_COUNT = 0;
  int CORRECT_COUNT = 0;

  void setup(const script::Scope& scope);  // the idle label's action
  void ORDER_PUZ_FUN(const platform::PointerEvent& tap);
  // Clears the attempt: both counts 0, every button back to frame 1 with its tap handler.
  void RESET_FUN();
  script::Needs needs() const;
  const Table& table() const { return table_; }

 private:
  platform::ClipPtr button(int i) const;
  void wireButton(const platform::ClipPtr& b, int i);
  void solve();
  LevelScript& level_;
  Table table_;
  std::weak_ptr<platform::Clip> clip_;
};

}  // namespace game
