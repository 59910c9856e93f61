#pragma once
// The scripted clips of a level, as its tables give them.
#include <string>
#include <utility>
#include <vector>

#include "packages/Level_Class/ScriptWords.h"

namespace game::script {

// A zoom shot m<K>: frame 1 ("a1") the room with its long-shot child m<K>_2, frame 2 ("a2")
// the close-up with its close-up child m<K>_1.
struct ZoomShotScript {
  int K = 0;
  bool hasLongShot = false;             // without a rule the long shot keeps the artwork's state
  std::vector<LongShotState> longShot;  // first match wins
  Steps onRoom;                         // frame-1 extras, after the long shot (check exit, ...)
  Steps onOpen;                         // frame-2 extras, after the close-up is wired
  bool hasCloseUp = false;
  LabelTable closeUp;  // of m<K>_1
  // Label actions of the long-shot child ("") or of a child below it, registered at frame 1.
  std::vector<std::pair<std::string, LabelTable>> longShotTables;

  ZoomShotScript& long_shot(std::vector<LongShotState> states) {
    hasLongShot = true;
    longShot = std::move(states);
    return *this;
  }
  ZoomShotScript& close_up(LabelTable table) {
    hasCloseUp = true;
    closeUp = std::move(table);
    return *this;
  }
  ZoomShotScript& on_room(Steps steps) {
    onRoom = std::move(steps);
    return *this;
  }
  ZoomShotScript& on_open(Steps steps) {
    onOpen = std::move(steps);
    return *this;
  }
  ZoomShotScript& long_shot_table(const std::string& path, LabelTable table) {
    longShotTables.emplace_back(path, std::move(table));
    return *this;
  }

  std::string name() const { return "m" + std::to_string(K); }
  std::string longShotName() const { return name() + "_2"; }
  std::string closeUpName() const { return name() + "_1"; }
};

// A scene clip m<K> above the zoom range: a door, a lock, a machine seen from the room.
struct SceneClipScript {
  int K = 0;
  LabelTable table;
  std::string name() const { return "m" + std::to_string(K); }
};

// The examine view in_<i> on inner-window frame "a<i>".
struct ExamineViewScript {
  int frame = 0;
  LabelTable table;
  std::string label() const { return "a" + std::to_string(frame); }
  std::string name() const { return "in_" + std::to_string(frame); }
};

}  // namespace game::script
