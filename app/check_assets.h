#pragma once
// --check-assets [DIR]: loads the artwork strictly, then checks that it holds what the game's
// code expects (the labels and instance names of the levels and the panel).
#include <iosfwd>
#include <string>

namespace app {

// Prints every problem to `err` as "file:line: message"; returns 0 when there is none, else 1.
int runCheckAssets(const std::string& folder, std::ostream& out, std::ostream& err);

}  // namespace app
