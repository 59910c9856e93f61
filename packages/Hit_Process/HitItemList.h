#pragma once
// The item list of the multi-item handlers: using items[j] completes processes[j].
#include <vector>

namespace game {

struct HitItemList {
  std::vector<int> processes;
  std::vector<int> items;
};

}  // namespace game
