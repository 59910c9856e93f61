#pragma once
// Query values written plainly, so that `expect` can compare text: numbers in decimal without
// trailing zeros (`480`, `477.5`), 1 and 0 for yes and no, lists comma separated with no blanks.
#include <string>
#include <vector>

namespace platform::replay {

std::string plainNumber(double v);
inline std::string plainBool(bool b) { return b ? "1" : "0"; }
std::string plainList(const std::vector<std::string>& items);

}  // namespace platform::replay
