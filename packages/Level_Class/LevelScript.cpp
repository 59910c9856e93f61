/*
 * Turns a level's tables into frame actions and tap handlers on its clips. The table-building
 * calls fill maps keyed by clip or frame number, and LEVEL_START_FUN then stores the two clips and
 * wires what the maps describe. Control runs from MFUN to SUB_FUN1 or SUB_FUN2 when a zoom shot
 * reaches its frame, on to registerTable for the clips inside it, and to runSteps when one of
 * their labels is reached. Decisions are read from the shared Globe1 state, so wiring again
 * rebuilds the scene from progress. Tables must be filled before the start call, because
 * registered actions point into them.
 */
#include "packages/Level_Class/LevelScript.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "packages/Game.h"
#include "packages/Game_Process/CollectibleName.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ObjectTake.h"
#include "packages/Game_Process/ScrollClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Hit_Process/HitHandlers.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"

namespace game {

using script::Flow;
using script::Place;
using script::Scope;

// The state reference is bound here and can't be rebound, so g.globe must already exist when a
// level is constructed.
LevelScript::LevelScript(Game& g, int levelNumber) : game(g), number(levelNumber), L_MAIN_CLASS(*g.globe) {}

LevelScript::~LevelScript() {
  // Pending callbacks capture this level, so one firing after destruction would use a dead object.
  for (platform::TimerId id : timers_) game.stage.clearTimer(id);
}

// Walkthrough steps and the empty-window action don't count: a level with only those is still
// reported as unscripted.
bool LevelScript::scripted() const {
  return !zoomShots_.empty() || !sceneClips_.empty() || !views_.empty() || !sceneCollectibles_.empty();
}

// Steps are tested in page order, and a later one that already holds doesn't matter while an
// earlier one fails. With three steps where the first and third hold, the answer is 2; when all
// three hold it is 3.
int LevelScript::walkthroughStep() const {
  const int steps = int(walkthrough_.size());
  for (int i = 0; i < steps; ++i)
    if (!walkthrough_[size_t(i)].holds(globe())) return i + 1;
  return steps;
}

std::string LevelScript::walkthroughFragment() const {
  const int step = walkthroughStep();
  return step == 0 ? std::string() : "#step" + std::to_string(step);
}

// ---- tables

script::ZoomShotScript& LevelScript::zoom_shot(int K) {
  // A number may be in only one of the two maps. MFUN looks in the zoom shots first, so a scene
  // clip with the same number would never be wired.
  if (zoomShots_.count(K) || sceneClips_.count(K))
    throw std::invalid_argument("level " + std::to_string(number) + ": m" + std::to_string(K) + " is scripted twice");
  // The caller goes on filling the entry through this reference, which stays valid as further
  // shots are added because map nodes don't move.
  script::ZoomShotScript& z = zoomShots_[K];
  z.K = K;
  return z;
}

void LevelScript::scene_clip(int K, script::LabelTable table) {
  if (zoomShots_.count(K) || sceneClips_.count(K))
    throw std::invalid_argument("level " + std::to_string(number) + ": m" + std::to_string(K) + " is scripted twice");
  sceneClips_[K] = script::SceneClipScript{K, std::move(table)};
}

// A second table for the same frame replaces the first, where zoom_shot and scene_clip throw on a
// repeat.
void LevelScript::examine_view(int frame, script::LabelTable table) {
  views_[frame] = script::ExamineViewScript{frame, std::move(table)};
}

// Names are all checked before any is stored, so a throw leaves the previous list as it was.
void LevelScript::scene_collectibles(std::vector<std::string> names) {
  for (const std::string& n : names)
    if (!parseCollectible(n))
      throw std::invalid_argument("level " + std::to_string(number) + ": '" + n + "' is not a collectible name");
  sceneCollectibles_ = std::move(names);
}

// The position in the row is the frame number and the value only says whether it is used. A row of
// {0, 5, 0, 7} gives frames 1 and 3; position 0 is skipped whatever it holds.
std::vector<int> LevelScript::examineFrames() const {
  std::vector<int> frames;
  if (number < 1 || number > 12) return frames;
  const std::vector<int>& row = game.inventory->INV_ARR[size_t(number)];
  for (size_t i = 1; i < row.size(); ++i)
    if (row[i] != 0) frames.push_back(int(i));
  return frames;
}

// ---- the shape

void LevelScript::LEVEL_START_FUN(ClipPtr levelClip, ClipPtr sceneClip, Globe1&) {
  // Both clips are stored before any wiring, since the functions called below read them from the
  // fields.
  L_MAIN_CLIP = std::move(levelClip);
  L_CLIP = std::move(sceneClip);
  ZoomScriptFun();
  if (!examineFrames().empty() || emptyWindowAction_) InnerWindowFun();
}

void LevelScript::ZoomScriptFun() {
  COLLECTING_OBJ_FUN();
  // Every scripted clip in ascending K, zoom shots and scene clips alike.
  std::set<int> all;
  for (auto& [K, z] : zoomShots_) all.insert(K);
  for (auto& [K, s] : sceneClips_) all.insert(K);
  for (int K : all) MFUN(K);
}

void LevelScript::COLLECTING_OBJ_FUN() {
  // With no scene clip this does nothing, as need returns null for a null holder and
  // giveCollectible stops there.
  for (const std::string& name : sceneCollectibles_) giveCollectible(L_CLIP, name);
}

void LevelScript::MFUN(int K) {
  if (!L_CLIP) return;
  ClipPtr m = need(L_CLIP, "m" + std::to_string(K));
  if (!m) return;
  // Stored before the actions are registered: SUB_FUN1 and SUB_FUN2 fetch the clip from here and
  // return early if it is null.
  FRAME_SUB[K] = m;
  if (zoomShots_.count(K)) {
    // By the timeline's rules the action of the frame shown now runs right after the wiring.
    m->addFrameScript("a1", [this, K] { SUB_FUN1(K); });
    m->addFrameScript("a2", [this, K] { SUB_FUN2(K); });
  } else if (auto it = sceneClips_.find(K); it != sceneClips_.end()) {
    registerTable(m, it->second.table, Place::SceneClip, K);
  }
}

void LevelScript::SUB_FUN1(int K) {
  auto it = zoomShots_.find(K);
  ClipPtr m = FRAME_SUB[K];
  if (it == zoomShots_.end() || !m) return;
  const script::ZoomShotScript& z = it->second;
  m->gotoAndStop("a1");
  // The child is looked up only if the script uses it, so a zoom shot without a long shot doesn't
  // report a missing clip.
  ClipPtr longShot = (z.hasLongShot || !z.longShotTables.empty()) ? need(m, z.longShotName()) : nullptr;
  if (longShot && z.hasLongShot) {
    const script::LongShotState* chosen = nullptr;
    // The first state that holds wins, so later stages go first in the list. With "a3" listed
    // before "a2" and both conditions true, the long shot shows "a3"; with none true it falls back
    // to "a1".
    for (const script::LongShotState& s : z.longShot)
      if (s.when.holds(globe())) {
        chosen = &s;
        break;
      }
    longShot->gotoAndStop(chosen ? chosen->label : std::string("a1"));
    if (chosen) {
      Scope scope{*this, longShot, chosen->label, Place::LongShot, K};
      runSteps(scope, chosen->steps);
    }
  }
  // The long shot is already on its chosen label here, so an action that runs on registration
  // belongs to the stage being shown. An empty path means the long shot itself.
  if (longShot)
    for (const auto& [path, table] : z.longShotTables)
      if (ClipPtr holder = path.empty() ? longShot : need(longShot, path))
        registerTable(holder, table, Place::LongShot, K);
  // The room's own steps come last and find the long shot placed and its tables wired.
  Scope room{*this, m, "a1", Place::ZoomShot, K};
  runSteps(room, z.onRoom);
}

void LevelScript::SUB_FUN2(int K) {
  auto it = zoomShots_.find(K);
  ClipPtr m = FRAME_SUB[K];
  if (it == zoomShots_.end() || !m) return;
  const script::ZoomShotScript& z = it->second;
  m->gotoAndStop("a2");
  // The close-up is looked up after the move to "a2", the frame that shows it, and its table is
  // registered before the onOpen steps run.
  if (z.hasCloseUp)
    if (ClipPtr closeUp = need(m, z.closeUpName())) registerTable(closeUp, z.closeUp, Place::CloseUp, K);
  Scope open{*this, m, "a2", Place::ZoomShot, K};
  runSteps(open, z.onOpen);
}

void LevelScript::InnerWindowFun() {
  if (!L_MAIN_CLIP) return;
  L_INN_WIN = need(L_MAIN_CLIP, "InWind");
  if (!L_INN_WIN) return;
  // The frame number is captured by value, so each action keeps its own i after the loop ends.
  for (int i : examineFrames()) L_INN_WIN->addFrameScript("a" + std::to_string(i), [this, i] { INN_WIN_FUN(i); });
  if (emptyWindowAction_) L_INN_WIN->addFrameScript("empty", [this] { L_INN_WIN->gotoAndStop("empty"); });
}

void LevelScript::INN_WIN_FUN(int i) {
  if (!L_INN_WIN) return;
  const std::string label = "a" + std::to_string(i);
  L_INN_WIN->gotoAndStop(label);
  auto it = views_.find(i);
  // A frame without a table just stays stopped on its label.
  if (it == views_.end()) return;
  if (ClipPtr view = need(L_INN_WIN, it->second.name())) registerTable(view, it->second.table, Place::ExamineView, i);
}

// ---- running tables

namespace {

bool isTarget(const script::Step& s) { return s.takesItem; }
bool isLock(const script::Step& s) { return s.locks; }

}  // namespace

void LevelScript::registerTable(const ClipPtr& clip, const script::LabelTable& table, Place place, int K) {
  for (const script::Row& row : table) {
    // The clip will hold this action, so a shared pointer in the capture would make the clip keep
    // itself alive.
    std::weak_ptr<platform::Clip> weak = clip;
    const script::Row* r = &row;  // tables are built once, in the constructor, and never change
    clip->addFrameScript(row.label, [this, weak, r, place, K] {
      ClipPtr c = weak.lock();
      if (!c) return;
      Scope scope{*this, c, r->label, place, K};
      runSteps(scope, r->steps);
    });
  }
  finishStagesWhenTheirItemGoesIn(clip, table);
}

// A stage whose item plays its clip on to the next label, which sets the stage's process there
// without locking input, would lose the item, already out of the panel, to a player who leaves
// (or closes the view) during that animation: the process never set, the stage asks for the item
// again. Such a stage is done on the frame after its idle label, the first one the item's
// animation plays into; the next label sets the process again, which changes nothing.
void LevelScript::finishStagesWhenTheirItemGoesIn(const ClipPtr& clip, const script::LabelTable& table) {
  // Works by frame numbers. With an item target on a label at frame 1 and the next label at frame
  // 20 setting process 24, frame 2 gets an action that sets process 24.
  for (const script::Row& row : table) {
    if (std::none_of(row.steps.begin(), row.steps.end(), isTarget)) continue;
    std::optional<int> idle = clip->frameOf(row.label);
    if (!idle) continue;
    const script::Row* next = nullptr;
    int nextFrame = 0;
    // Finds the nearest later label by frame, not by table order: for an idle label at frame 1 and
    // others at 30 and 12, it picks 12.
    for (const script::Row& other : table) {
      std::optional<int> f = clip->frameOf(other.label);
      if (f && *f > *idle && (!next || *f < nextFrame)) {
        next = &other;
        nextFrame = *f;
      }
    }
    // Nothing is added when the next label is the very next frame, since its own action runs there
    // already, or when the next row locks input, so the player can't leave midway.
    if (!next || nextFrame <= *idle + 1 || std::any_of(next->steps.begin(), next->steps.end(), isLock)) continue;
    std::vector<int> processes;
    for (const script::Step& s : next->steps)
      if (s.sets != 0) processes.push_back(s.sets);
    if (processes.empty()) continue;
    clip->addFrameScript(*idle + 1, [this, processes] {
      for (int p : processes) globe().HitProcessArr[size_t(p)] = 1;
    });
  }
}

void LevelScript::runSteps(Scope& scope, const script::Steps& steps) {
  // Order within a row matters: in {skip_to, stop, target}, a Done from the first step means the
  // clip isn't stopped by this row and no tap target is wired.
  for (const script::Step& step : steps)
    if (step.run(scope) == Flow::Done) return;
}

// ---- the framework's operations

bool LevelScript::isDone(int process) const { return globe().HitProcessArr[size_t(process)] == 1; }

void LevelScript::inputLock() { game.shell->DisabledFunc(); }
void LevelScript::inputUnlock() { game.shell->EnabledFunc(); }

LevelScript::ClipPtr LevelScript::need(const ClipPtr& holder, const std::string& path) const {
  // A null holder is passed over silently, so one missing clip is reported once and not again for
  // each child looked up under it.
  if (!holder) return nullptr;
  ClipPtr c = path.empty() ? holder : holder->find(path);
  if (!c)
    game.stage.reportError("level " + std::to_string(number) + ": clip '" + holder->name() + "' has no child '" + path +
                           "' that its script uses");
  return c;
}

void LevelScript::giveCollectible(const ClipPtr& holder, const std::string& name) {
  ClipPtr c = need(holder, name);
  std::optional<CollectibleName> parsed = parseCollectible(name);
  if (!c || !parsed) return;
  // Decided from the state on each call, so running this again after a pickup removes the handler
  // and hides the clip.
  if (!collectibleTaken(globe(), *parsed)) {
    c->buttonMode = true;
    c->onTap(game.objectTake->ObjectTakeClipFun(game.shell->GAMEMC, game.scroll->ContentClip, game.scroll->CalledClip,
                                                globe()));
  } else {
    c->buttonMode = false;
    c->clearTap();
    c->setVisible(false);
  }
}

std::pair<int, int> LevelScript::zoomRange() const {
  // The last number is below the first, which makes an empty range: a loop from 0 to -1 has no
  // passes.
  if (number < 1 || number > 12) return {0, -1};
  const auto& r = game.shell->MIN_MAX_ARR[size_t(number)];
  return {r[0], r[1]};
}

void LevelScript::rewireHotspots() {
  if (!L_CLIP) return;
  auto [first, last] = zoomRange();
  game.zoomShots->ZOOM_CALL_FUN(L_CLIP, first, last, globe());
}

platform::TimerId LevelScript::delay(double ms, std::function<void()> fn) {
  // The id is known only once setTimeout returns, after the callback has been built, so both share
  // it through this pointer.
  auto id = std::make_shared<platform::TimerId>(0);
  *id = game.stage.setTimeout(ms, [this, id, fn = std::move(fn)] {
    // Forgotten before fn runs, so the set holds only timers still waiting, and the callback
    // doesn't touch the level after fn returns.
    timers_.erase(*id);
    fn();
  });
  timers_.insert(*id);
  return *id;
}

// ---- target factories

namespace {
using script::Hit;
}

platform::PointerHandler LevelScript::targetFactory(Hit by, const ClipPtr& clip, const ClipPtr& tapArea, int item) {
  // Weak references keep the handler from prolonging the life of the clips; the content clip is
  // fetched afresh at each tap.
  std::weak_ptr<platform::Clip> c = clip, t = tapArea;
  return [this, by, c, t, item](const Tap&) {
    InventoryClass& sel = *game.inventory;
    HitHandlers& h = *game.hits;
    ClipPtr hitClip = c.lock(), area = t.lock(), content = game.scroll->ContentClip;
    const bool pressed = sel.PAN_PRESSED;
    const int id = sel.PAN_ID;
    Globe1& g = globe();
    switch (by) {
      case Hit::ZoomShotSingleHit:
        return h.zoomShotSingleHit.ZOOM_SHOT_HIT(hitClip, area, content, item, sel, pressed, id, g);
      case Hit::LongShotSingleHit:
        return h.longShotSingleHit.LONG_SHOT_HIT(hitClip, area, content, item, sel, pressed, id, g);
      case Hit::ZoomShotSameHit:
        return h.zoomShotSameHit.ZOOM_SHOT_SAME_HIT(hitClip, area, content, item, sel, pressed, id, g);
      case Hit::LongShotSameHit:
        return h.longShotSameHit.LONG_SHOT_SAME_HIT(hitClip, area, content, item, sel, pressed, id, g);
      case Hit::ZoomShotSameAnimHit:
        return h.zoomShotSameAnimHit.ZOOM_SHOT_SAME_HIT_ANIM(hitClip, area, content, item, sel, pressed, id, g);
      case Hit::LongShotSameAnimHit:
        return h.longShotSameAnimHit.LONG_SHOT_SAME_HIT_ANIM(hitClip, area, content, item, sel, pressed, id, g);
      // A handler made here with either of these kinds does nothing when tapped. Use
      // SUBMC_CLICKFUN_SM or SUBMC_CLICKFUN_MM, which carry the list.
      case Hit::ZoomShotSingleHitMultipleMc:
      case Hit::ZoomShotMultipleHitMultipleMc:
        break;  // these take an item list
    }
  };
}

// This and the five factories after it differ only in the Hit kind they pass, which picks the
// item-use handler in the switch above.
platform::PointerHandler LevelScript::SUBMC_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item) {
  return targetFactory(Hit::ZoomShotSingleHit, clip, tapArea, item);
}
platform::PointerHandler LevelScript::SUBMC_LONG_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item) {
  return targetFactory(Hit::LongShotSingleHit, clip, tapArea, item);
}
platform::PointerHandler LevelScript::SUBMC_SAME_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item) {
  return targetFactory(Hit::ZoomShotSameHit, clip, tapArea, item);
}
platform::PointerHandler LevelScript::SUBMC_LONG_SAME_CLICKFUN(const ClipPtr& clip, const ClipPtr& tapArea, int item) {
  return targetFactory(Hit::LongShotSameHit, clip, tapArea, item);
}
platform::PointerHandler LevelScript::SUBMC_ZOOM_SAME_CLICKFUN_ANIM(const ClipPtr& clip, const ClipPtr& tapArea,
                                                                    int item) {
  return targetFactory(Hit::ZoomShotSameAnimHit, clip, tapArea, item);
}
platform::PointerHandler LevelScript::SUBMC_LONG_SAME_CLICKFUN_ANIM(const ClipPtr& clip, const ClipPtr& tapArea,
                                                                    int item) {
  return targetFactory(Hit::LongShotSameAnimHit, clip, tapArea, item);
}

platform::PointerHandler LevelScript::SUBMC_CLICKFUN_SM(const ClipPtr& clip, const ClipPtr& tapArea, HitItemList list) {
  std::weak_ptr<platform::Clip> c = clip, t = tapArea;
  // The list is moved into the handler, which owns it for as long as it is wired, so the caller
  // needn't keep one.
  return [this, c, t, list = std::move(list)](const Tap&) {
    InventoryClass& sel = *game.inventory;
    game.hits->zoomShotSingleHitMultipleMc.ZOOM_SHOT_SINGLE_MUL_HIT(c.lock(), t.lock(), game.scroll->ContentClip, list,
                                                                    sel, sel.PAN_PRESSED, sel.PAN_ID, globe());
  };
}

// Takes a single item besides the list and passes both on, which is why it can't share the factory
// above.
platform::PointerHandler LevelScript::SUBMC_CLICKFUN_MM(const ClipPtr& clip, const ClipPtr& tapArea, HitItemList list,
                                                        int item) {
  std::weak_ptr<platform::Clip> c = clip, t = tapArea;
  return [this, c, t, list = std::move(list), item](const Tap&) {
    InventoryClass& sel = *game.inventory;
    game.hits->zoomShotMultipleHitMultipleMc.ZOOM_SHOT_MUL_MUL_HIT(c.lock(), t.lock(), game.scroll->ContentClip, list,
                                                                   sel, sel.PAN_PRESSED, sel.PAN_ID, globe(), item);
  };
}

}  // namespace game
