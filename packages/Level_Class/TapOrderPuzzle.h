#pragma once
// Buttons c1..cB pressed in a fixed order. A wrong order, or the right one before the guard
// step is done, is cleared after the L-th press.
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
  };
  TapOrderPuzzle(LevelScript& level, Table table);

  std::vector<int> ORDER_ARRAY;  // 1-based: ORDER_ARRAY[1..L]
  int ORDER_COUNT = 0;
  int CORRECT_COUNT = 0;

  void setup(const script::Scope& scope);  // the idle label's action
  void ORDER_PUZ_FUN(const platform::PointerEvent& tap);
  script::Needs needs() const;
  const Table& table() const { return table_; }

 private:
  platform::ClipPtr button(int i) const;
  LevelScript& level_;
  Table table_;
  std::weak_ptr<platform::Clip> clip_;
};

}  // namespace game
