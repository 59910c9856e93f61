#pragma once
// Tiles m1..mT whose faces are swapped two neighbours at a time until each shows an accepted
// face. A chosen tile glows until the swap is done or refused.
#include <string>
#include <vector>

#include "packages/Level_Class/ScriptWords.h"

namespace game {

class LevelScript;

class SwapPuzzle {
 public:
  struct Table {
    int tiles;                                      // T
    std::vector<int> startFrames;                   // one face per tile
    std::vector<std::vector<int>> answer;           // the accepted faces per tile
    int gridWidth = 0;                              // neighbours differ by 1 or by this...
    std::vector<std::vector<int>> neighbours = {};  // ...or, when given, by this table (per tile)
    int guard = 0;                                  // a process that must be done first (0: none)
    int process = 0;                                // set at the solve
    std::string solved;                             // the label played 300 ms after the solve
    double blur = 5;                                // of the highlight
  };
  SwapPuzzle(LevelScript& level, Table table);

  static constexpr uint32_t GLOW_COLOUR = 0x99FF00;
  // The highlight of a chosen tile; the levels' own puzzles light their pieces alike.
  static platform::Glow highlightGlow(double blur);
  static constexpr double MOVE_SECONDS = 0.3;
  static constexpr double COMPLETE_AFTER_MS = 301;  // just after the tiles have arrived

  std::vector<int> FRMARRAY;               // 1-based start faces
  std::vector<std::vector<int>> FINARRAY;  // 1-based accepted faces
  std::weak_ptr<platform::Clip> FIRSTCLIP, SECONDCLIP;
  int CORRECTCOUNT = 0;

  void setup(const script::Scope& scope);
  void SWAP_CLICK_FUN(const platform::PointerEvent& tap);
  void OnCOMPLETESWAP();
  bool adjacent(int a, int b) const;
  script::Needs needs() const;

 private:
  platform::ClipPtr tile(int i) const;
  void highlight(platform::Clip& c, bool on) const;
  void clearChoice();
  LevelScript& level_;
  Table table_;
  std::weak_ptr<platform::Clip> clip_;
};

}  // namespace game
