#pragma once
// Whether two things a player must tell apart differ by more than colour: drawn alone, each pair
// must also differ in lightness (what a player who cannot tell red from green still sees), at
// enough pixels to show a shape, a letter or a darker part, drawn on white and on black alike. The pairs are the states
// of one clip (the frames its timeline stops on, else its labelled frames), the alternatives placed at one spot (two
// clips at the same place, one shown instead of the other), and any pair named. Scenes and pages (a clip over most of
// the stage) are left out: their frames are places.
#include <string>
#include <utility>
#include <vector>

#include "platform/display/symbol.h"
#include "platform/render/sdl/software_canvas.h"

namespace app::desktop {

struct ColourProblem {
  std::string place;  // "levels/level8.art:621": the symbol, or the second of two placements
  std::string what;   // "l8.Lamp frames 1 and 2", "l8.BallGreen and l8.BallRed"
  std::string detail;
  std::string message() const { return place + ": " + what + " differ by colour alone: " + detail; }
  // What a list of known problems names: "FILE | WHAT" (lines move, names do not).
  std::string key() const;
};

struct ColourReport {
  int pairsChecked = 0;  // pairs that look different at all
  std::vector<ColourProblem> problems;
  std::string error;
};

// Every state pair and alternative of the artwork, and each of `named` (symbol names). With a
// `shots` folder, the two pictures of each problem are written there (`3-a.png`, `3-b.png`).
ColourReport checkColourAlone(const platform::Library& library,
                              const std::vector<std::pair<std::string, std::string>>& named = {},
                              const std::string& shots = "");

}  // namespace app::desktop
