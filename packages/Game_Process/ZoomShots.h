#pragma once
// The level's hotspots: each zoom shot m<K> shows the room on frame 1 and its close-up on
// frame 2. Tapping one opens it; the down button (or a level action) closes it. The open zoom
// shot is kept in the state, so a restart opens it again.
#include "platform/display/clip.h"

namespace game {

struct Game;
class Globe1;

class ZoomShots {
 public:
  using ClipPtr = platform::ClipPtr;
  explicit ZoomShots(Game& g);

  Game& game;
  Globe1& GLOBE_CLASS;  // the state class, whose CompleteArr is read: the game's one state

  ClipPtr ZoomMC;            // the level scene whose zoom shots are wired
  int GC_MAXNUM = 0;         // the first zoom number of the level (the lower bound)
  int GC_MINNUM = 0;         // the last zoom number of the level (the upper bound)
  ClipPtr MClip;             // the zoom shot open now
  bool DOWNPRESSED = false;  // a zoom shot is open: only the down button shows
  // Back-out targets: a close-up child (down button) or examine-view child (close button)
  // that shows a nested view.
  ClipPtr DOWNPARENT_CLIP;
  bool DOWNPARENT_PRESSED = false;
  ClipPtr CDOWNPARENT_CLIP;
  bool CDOWNPARENT_PRESSED = false;

  // `state` is the state class as the callers pass it: the game's one state, GLOBE_CLASS.
  void ZOOM_CALL_FUN(const ClipPtr& scene, int first, int last, Globe1& state);
  void ZoomPressedFun(const platform::PointerEvent& tap);
  void RESETFUN();    // close, as the down button does
  void FINRES_FUN();  // close from a level action: no re-wiring, the selection stays

 private:
  ClipPtr levelClip() const;
  void putBack();
  void wire(int K);
  // A close-up reopened at level start leaves the other zoom shots unwired until it closes.
  bool othersUnwired_ = false;
};

}  // namespace game
