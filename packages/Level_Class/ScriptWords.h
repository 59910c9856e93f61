#pragma once
// The fixed words of a level's label tables. A level script is mostly tables of these, one row
// per label, read in the same words as the level's design:
//
//   // m13_1: two items in turn open the cabinet
//   {"a1", {skip_to("a3", 24), stop(), target("hitMc", 13, Hit::ZoomShotSingleHit)}},
//   {"a2", {set(24), lock(), plays_on()}},
//   {"a3", {skip_to("a5", 25), stop(), unlock(), target("hitMc1", 14, Hit::ZoomShotSingleHit)}},
//   {"a4", {set(25), lock(), plays_on()}},
//   {"a5", {stop(), unlock()}},
//
// Each word runs when its clip arrives at the row's label, in order; a skip ends the row. Each
// word also says which labels and children it needs, so the artwork check can name what a
// scene lacks. Anything a level does beyond these words is written as run("...", fn).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "packages/Hit_Process/HitItemList.h"
#include "platform/display/clip.h"

namespace game {

class Globe1;
class LevelScript;
class TapOrderPuzzle;
class NumberDials;
class SwapPuzzle;

namespace script {

// Where a table's clip lies: this decides, for one, which back-out target a nested view uses.
enum class Place { ZoomShot, CloseUp, LongShot, SceneClip, ExamineView };

// What a row's words act on.
struct Scope {
  LevelScript& level;
  platform::ClipPtr clip;  // the clip of the table: close-up child, scene clip, examine view, ...
  std::string label;       // the row's label
  Place place;
  int number;  // the zoom shot or scene clip K; for an examine view its inner-window frame
};

enum class Flow { Next, Done };

// The artwork a word relies on, relative to the table's clip.
struct Needs {
  std::vector<std::string> labels;    // labels of the clip
  std::vector<std::string> children;  // children ("a/b" paths) present on the row's frame
  struct Part {
    std::string path;
    int frames;  // at least this many frames
  };
  std::vector<Part> parts;
  void add(const Needs& o);
};

struct Step {
  std::string words;
  std::function<Flow(Scope&)> run;
  Needs needs;
  // What the framework reads of a row (LevelScript::finishStagesWhenTheirItemGoesIn), kept
  // apart from the words, which are for people.
  int sets = 0;            // set(p): p
  bool locks = false;      // lock()
  bool takesItem = false;  // target(...): an item use plays the clip on
};
using Steps = std::vector<Step>;

struct Row {
  std::string label;
  Steps steps;
};
using LabelTable = std::vector<Row>;

// A test of the flags.
struct Cond {
  Cond(std::string text, std::function<bool(const Globe1&)> test) : words(std::move(text)), holds(std::move(test)) {}
  std::string words;
  std::function<bool(const Globe1&)> holds;
};
Cond done(int process);
Cond done(std::initializer_list<int> processes);  // all of them
Cond not_done(int process);
Cond taken(int object);
Cond piece_taken(int object, int piece);
Cond hits_at_least(int object, int uses);  // OBJECT<K>HITCOUNT
Cond all_of(std::initializer_list<Cond> conds);
Cond always();

// The item-use handlers a target can call.
enum class Hit {
  ZoomShotSingleHit,
  LongShotSingleHit,
  ZoomShotSameHit,
  LongShotSameHit,
  ZoomShotSameAnimHit,
  LongShotSameAnimHit,
  ZoomShotSingleHitMultipleMc,
  ZoomShotMultipleHitMultipleMc,
};
const char* hitName(Hit h);

// ---- the fixed words
Step skip_to(const std::string& label, int process);                     // skip to "a3" if 24
Step skip_to(const std::string& label, std::initializer_list<int> all);  // skip to "a5" if 29 and 30
Step skip_to(const std::string& label, Cond cond);
Step stop();
Step plays_on();
Step lock();
Step unlock();
Step set(int process);
// `tapArea`: item I by H; the table's clip plays on (or `playClip`, a path below it).
Step target(const std::string& tapArea, int item, Hit by, const std::string& playClip = "");
Step target(const std::string& tapArea, HitItemList list, Hit by);                         // any item of the list
Step target(const std::string& tapArea, HitItemList list, Hit by, int tapAreaItem);        // its own item only
Step click_plays(const std::string& tapArea, const std::string& label, Steps onTap = {});  // clickmc plays "a2"
Step click_nested(const std::string& tapArea, const std::string& label);                   // clickmc nested "a2"
Step click(const std::string& tapArea, Steps onTap);  // a plain tap area with its own steps
Step clear_nested();
Step give(const std::string& collectible);
Step give(std::initializer_list<std::string> collectibles);
Step hide_taken(std::initializer_list<std::string> pictures);  // long shots: hide what is taken
Step close_zoom_if_not(int process);
Step close_zoom_now();  // FINRES_FUN, where the level guards it in its own words
Step rewire_hotspots();
Step refresh_level();
Step leave_zoom();
Step check_exit();
Step after(double ms, Steps then);
Step open_hotspot(int zoom);  // CompleteArr[K] := 0
Step wire(int K);             // M<K>FUN again
Step wire_scene();            // ZoomScriptFun again
Step when(Cond cond, Steps then, Steps otherwise = {});
Step if_done(int process, Steps then, Steps otherwise = {});
Step if_not(int process, Steps then, Steps otherwise = {});
// Hide markers s1..s<count>, then show s1..s<n>, n = OBJECT<object>HITCOUNT.
Step markers(int count, int object, const std::string& holder = "");
// The markers s_<item> of a multi-item target, from the flags: shown (or at frame 2) while the
// item's process is done, else hidden (or at frame 1).
Step markers(const HitItemList& list, bool toFrame2 = false);
Step show(const std::string& child);
Step hide(const std::string& child);
Step stop_at(const std::string& label);    // the clip stops at "aN" (its action runs)
Step play_from(const std::string& label);  // the clip plays from "aN"
Step play_child(const std::string& child, int frame);
Step sound(const std::string& name);
Step splice(int item);  // take a consumed item out of the panel
Step tap_order(TapOrderPuzzle& puzzle);
Step dials(NumberDials& puzzle);
Step swap(SwapPuzzle& puzzle);
// What the framework does not say: the level's own code, named for traces and messages.
Step run(const std::string& words, std::function<void(Scope&)> fn, Needs needs = {});
Step run_or_end(const std::string& words, std::function<Flow(Scope&)> fn, Needs needs = {});

// Long shots: ordered conditions, first match wins, "a1" when none matches.
struct LongShotState {
  std::string label;
  Cond when;
  Steps steps;  // run on the long-shot child once it shows that state
};
LongShotState state(const std::string& label, Cond when, Steps steps = {});
LongShotState state(const std::string& label, int process, Steps steps = {});
LongShotState state(const std::string& label, std::initializer_list<int> all, Steps steps = {});
LongShotState otherwise(Steps steps);  // what "a1" does when no state matches

}  // namespace script
}  // namespace game
