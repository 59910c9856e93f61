#pragma once
// Picking up collectibles: the object is recorded at the tap, then its picture flies into the
// inventory panel with input locked until it lands.
#include <array>
#include <vector>

#include "platform/display/clip.h"

namespace game {

struct Game;
class Globe1;

class ObjectTake {
 public:
  using ClipPtr = platform::ClipPtr;
  explicit ObjectTake(Game& game);
  ~ObjectTake();  // a flight still under way must not land on a game that is gone

  Game& game;
  Globe1& OBJ_CALLED_CLASS;  // the state class: the game's one state

  // Per level 1..12: the objects collected in several pieces.
  std::array<std::vector<int>, 13> SAMEOBJArr;
  int CollectNum = 0;  // the object being picked up; 0 between pick-ups
  int L_NUM = 0;       // the level the handler was made in
  ClipPtr OBJ_MAIN_CLIP, OBJ_CONTENT_CLIP, OBJ_CALLED_CLIP;

  // Where the flying picture lands, and where it waits between flights.
  static constexpr double PANEL_X = 45, PANEL_Y = 85;
  static constexpr double SHOW_X = 400, SHOW_Y = 240;  // a further piece is shown large first
  static constexpr double PARK_X = 1000, PARK_Y = 0;

  // Stores the clips and the level and returns the pickup handler for a collectible. `state` is
  // the state class as the callers pass it: the game's one state, OBJ_CALLED_CLASS.
  platform::PointerHandler ObjectTakeClipFun(const ClipPtr& gameMc, const ClipPtr& content, const ClipPtr& called,
                                             Globe1& state);
  // Places every listed slot at its marker, newest first.
  void funloop();

 private:
  void pickUp(const platform::PointerEvent& tap);
  // The shown collectible beside `hit` whose area holds the tap and whose middle lies nearest it.
  platform::Clip* nearestCollectible(platform::Clip* hit, platform::Point stagePoint) const;
  void flightEnded(int K, bool pieced);
  bool listedAsPieced(int K) const;
};

}  // namespace game
