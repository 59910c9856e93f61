#pragma once
// The shape every level class has, and the framework that runs its tables.
//
// A level keeps no progress of its own: every action decides from the state alone, so the
// whole scene can be rebuilt at any moment (level start, restart, refresh, a re-opened
// close-up). A level class is written as tables in its constructor:
//
//   Level2(Game& g) : LevelScript(g, 2) {
//     scene_collectibles({"obj10_1", "obj10_2", "obj11_0"});
//     zoom_shot(13)  // the cabinet: two items in turn
//         .long_shot({state("a3", 25), state("a2", 24)})
//         .close_up({
//             {"a1", {skip_to("a3", 24), stop(), target("hitMc", 13, Hit::ZoomShotSingleHit)}},
//             ...
//         });
//     scene_clip(18, {...});
//   }
//
// and only what departs from the framework is written as code (run(...) words, overrides).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "packages/Hit_Process/HitItemList.h"
#include "packages/Level_Class/ClipScripts.h"
#include "packages/Level_Class/ScriptWords.h"
#include "platform/display/clip.h"
#include "platform/time/clock.h"

namespace game {

struct Game;
class Globe1;

class LevelScript {
 public:
  using ClipPtr = platform::ClipPtr;
  using Tap = platform::PointerEvent;

  // An empty level (no tables) wires nothing; the level classes fill in their tables.
  LevelScript(Game& game, int number);
  virtual ~LevelScript();
  LevelScript(const LevelScript&) = delete;
  LevelScript& operator=(const LevelScript&) = delete;

  Game& game;
  const int number;  // N

  // ---- fields every level has (L<N>_MAIN_CLIP, L<N>_CLIP, L<N>_MAIN_CLASS, L<N>_INN_WIN)
  ClipPtr L_MAIN_CLIP;
  ClipPtr L_CLIP;
  Globe1& L_MAIN_CLASS;  // the state class: the game's one state
  ClipPtr L_INN_WIN;
  std::map<int, ClipPtr> FRAME_SUB;  // L<N>_FRAME<N>_SUB<K>: m<K>, set when it is wired

  // ---- the shape. Safe to run any number of times: the same clips are stored again, the
  // same actions registered again (replacing), the same tap areas wired again (one handler).
  // `state` is the state class as the level runner passes it: the game's one state, L_MAIN_CLASS.
  virtual void LEVEL_START_FUN(ClipPtr levelClip, ClipPtr sceneClip, Globe1& state);
  virtual void ZoomScriptFun();
  virtual void COLLECTING_OBJ_FUN();
  virtual void MFUN(int K);  // M<K>FUN: stores m<K> and registers its actions
  virtual void InnerWindowFun();
  // Zoom shot m<K> on frame 1 ("a1") and frame 2 ("a2"): L<N>_FRAME<N>_SUB<K>_FUN1 and _FUN2.
  void SUB_FUN1(int K);
  void SUB_FUN2(int K);
  // Inner-window label "a<i>": L<N>_INN_WIN_FUN_<i>.
  void INN_WIN_FUN(int i);

  // ---- the down button's close calls this on the level being played before the open
  // close-up goes (Level 8 stops its ball game, Level 6 wires its scene clip m58 again)
  virtual void beforeCloseUpCloses(const ClipPtr& closeUp) {}

  // ---- target factories: tap handlers that read the selection at tap time and call one
  // item-use handler with the captured clip, tap area and item (L<N>_FRAME<N>_SUBMC_...)
  platform::PointerHandler SUBMC_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item);
  platform::PointerHandler SUBMC_LONG_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item);
  platform::PointerHandler SUBMC_SAME_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item);
  platform::PointerHandler SUBMC_LONG_SAME_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item);
  platform::PointerHandler SUBMC_ZOOM_SAME_CLICKFUN_ANIM(const ClipPtr& clip, const ClipPtr& tapArea, int item);
  platform::PointerHandler SUBMC_LONG_SAME_CLICKFUN_ANIM(const ClipPtr& clip, const ClipPtr& tapArea, int item);
  platform::PointerHandler SUBMC_CLICKFUN_SM(const ClipPtr& clip, const ClipPtr& tapArea, HitItemList list);
  platform::PointerHandler SUBMC_CLICKFUN_MM(const ClipPtr& clip, const ClipPtr& tapArea, HitItemList list, int item);
  platform::PointerHandler targetFactory(script::Hit by, const ClipPtr& clip, const ClipPtr& tapArea, int item);

  // ---- what the words do, for level code too
  Globe1& globe() const { return L_MAIN_CLASS; }
  bool isDone(int process) const;
  void inputLock();
  void inputUnlock();
  // Give rule: clickable with the pickup handler while not taken, else hidden.
  void giveCollectible(const ClipPtr& holder, const std::string& name);
  void rewireHotspots();
  // One-shot delay; cleared if the level goes first.
  platform::TimerId delay(double ms, std::function<void()> fn);
  // A child the script relies on; a missing one is reported, naming the clip and the script.
  ClipPtr need(const ClipPtr& holder, const std::string& path) const;
  // Registers a table's rows as the clip's label actions.
  void registerTable(const ClipPtr& clip, const script::LabelTable& table, script::Place place, int number);
  void finishStagesWhenTheirItemGoesIn(const ClipPtr& clip, const script::LabelTable& table);
  void runSteps(script::Scope& scope, const script::Steps& steps);
  std::pair<int, int> zoomRange() const;  // from the level runner's table

  // ---- the tables, for the artwork check
  const std::map<int, script::ZoomShotScript>& zoomShotScripts() const { return zoomShots_; }
  const std::map<int, script::SceneClipScript>& sceneClipScripts() const { return sceneClips_; }
  const std::map<int, script::ExamineViewScript>& examineViewScripts() const { return views_; }
  const std::vector<std::string>& sceneCollectibles() const { return sceneCollectibles_; }
  bool registersEmptyWindow() const { return emptyWindowAction_; }
  // Whether the level has any table at all (an unwritten level has none).
  bool scripted() const;

  // ---- the room's walkthrough page: its steps in page order (ids step1, step2, ...), each
  // done once its flags hold
  const std::vector<script::Cond>& walkthroughSteps() const { return walkthrough_; }
  // The page step a stuck player needs: the first not done, the last once all are; 0 without
  // a table.
  int walkthroughStep() const;
  // "#step<i>" of that step, or "" without a table.
  std::string walkthroughFragment() const;

 protected:
  script::ZoomShotScript& zoom_shot(int K);
  void scene_clip(int K, script::LabelTable table);
  void examine_view(int frame, script::LabelTable table);
  void scene_collectibles(std::vector<std::string> names);
  void walkthrough_steps(std::vector<script::Cond> steps) { walkthrough_ = std::move(steps); }
  // The inner window's "empty" label gets an action that only stops it there.
  void inner_window_empty_action() { emptyWindowAction_ = true; }
  // Which inner-window frames examine an item of this level.
  std::vector<int> examineFrames() const;

 private:
  std::map<int, script::ZoomShotScript> zoomShots_;
  std::map<int, script::SceneClipScript> sceneClips_;
  std::map<int, script::ExamineViewScript> views_;
  std::vector<std::string> sceneCollectibles_;
  std::vector<script::Cond> walkthrough_;
  bool emptyWindowAction_ = false;
  std::set<platform::TimerId> timers_;
};

// The level class of level n (1..12); any other number gets a level with no script.
std::unique_ptr<LevelScript> makeLevel(int n, Game& game);

// Each level defines its factory in its own file (LevelN.cpp); levels.cpp maps numbers to them.
std::unique_ptr<LevelScript> makeLevel1(Game&);
std::unique_ptr<LevelScript> makeLevel2(Game&);
std::unique_ptr<LevelScript> makeLevel3(Game&);
std::unique_ptr<LevelScript> makeLevel4(Game&);
std::unique_ptr<LevelScript> makeLevel5(Game&);
std::unique_ptr<LevelScript> makeLevel6(Game&);
std::unique_ptr<LevelScript> makeLevel7(Game&);
std::unique_ptr<LevelScript> makeLevel8(Game&);
std::unique_ptr<LevelScript> makeLevel9(Game&);
std::unique_ptr<LevelScript> makeLevel10(Game&);
std::unique_ptr<LevelScript> makeLevel11(Game&);
std::unique_ptr<LevelScript> makeLevel12(Game&);

}  // namespace game
