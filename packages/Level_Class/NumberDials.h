#pragma once
// Dials c1..cD, each stepping through faces 1..W-1 on every tap. Once every dial shows its
// answer (and the guard step is done) the puzzle plays on; a wrong setting simply stays.
#include <string>
#include <vector>

#include "packages/Level_Class/ScriptWords.h"

namespace game {

class LevelScript;

class NumberDials {
 public:
  struct Table {
    int dials;                      // D
    int wrap;                       // W: the frame that turns back to 1
    std::vector<int> answer;        // one frame per dial
    int guard;                      // a process that must be done first (0: none)
    std::string solved;             // the label played 300 ms after the solve
    std::string sound = "numtext";  // "" for silent dials
    script::Steps onSolve = {};     // level extras at the solve (a used item leaves the panel)
  };
  NumberDials(LevelScript& level, Table table);

  std::vector<int> FIN_ARRAY;  // 1-based: FIN_ARRAY[1..D]

  void setup(const script::Scope& scope);  // the deeper view's action
  void NUM_CHANGE_FUN(const platform::PointerEvent& tap);
  script::Needs needs() const;

 private:
  platform::ClipPtr dial(int i) const;
  LevelScript& level_;
  Table table_;
  std::weak_ptr<platform::Clip> clip_;
  std::string label_;
  script::Place place_ = script::Place::CloseUp;
  int number_ = 0;
};

}  // namespace game
