/*
 * Builds the steps that level tables are made of. Each word function checks its numbers and names
 * at once, throwing std::invalid_argument on a bad one, and returns a Step whose closure does the
 * work later, against the Scope of the clip that reached the label. A closure answers Flow::Next
 * to let the row go on or Flow::Done to end it. Beside the closure, a Step carries its readable
 * words and the artwork it needs, and words that hold other steps merge the needs of those steps
 * into their own. Conditions work the same way: checked when built, tested against the flags when
 * run.
 */
#include "packages/Level_Class/ScriptWords.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "packages/Game.h"
#include "packages/Game_Process/CollectibleName.h"
#include "packages/Game_Process/InventoryClass.h"
#include "packages/Game_Process/ZoomShots.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/LevelScript.h"
#include "packages/Level_Class/NumberDials.h"
#include "packages/Level_Class/SwapPuzzle.h"
#include "packages/Level_Class/TapOrderPuzzle.h"
#include "packages/Main_Game/GameClass.h"

namespace game::script {

namespace {

// Numbers in tables are checked when the level is built, so a typo fails at once.
int process(int p) {
  // Valid numbers start at 1, so 0 is refused as well. The number is handed back, which lets
  // callers check it in the middle of an expression.
  if (p < 1 || p > Globe1::PROCESS_COUNT) throw std::invalid_argument("no process " + std::to_string(p));
  return p;
}
int object(int k) {
  if (k < 1 || k > Globe1::OBJECT_COUNT) throw std::invalid_argument("no object " + std::to_string(k));
  return k;
}
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Every step is built through here. Words that may end the row use it directly; the others go
// through act, which wraps a plain function and answers Flow::Next for it.
Step word(std::string words, std::function<Flow(Scope&)> fn, Needs needs = {}) {
  return Step{std::move(words), std::move(fn), std::move(needs)};
}
Step act(std::string words, std::function<void(Scope&)> fn, Needs needs = {}) {
  return word(
      std::move(words),
      [fn = std::move(fn)](Scope& s) {
        fn(s);
        return Flow::Next;
      },
      std::move(needs));
}
Needs children(std::initializer_list<std::string> paths) {
  Needs n;
  // Empty paths are dropped because an optional playClip or holder left as "" means the table's
  // own clip, which is no child to look for.
  for (const std::string& p : paths)
    if (!p.empty()) n.children.push_back(p);
  return n;
}

// A plain tap area: its handler first makes it not clickable, then runs the row's steps.
void wireTap(Scope& s, const std::string& tapArea, std::shared_ptr<const Steps> steps,
             std::function<void(Scope&)> then) {
  platform::ClipPtr area = s.level.need(s.clip, tapArea);
  if (!area) return;
  // The handler holds the clips weakly, so a waiting tap does not keep a closed view alive, and an
  // area never owns itself through its own handler.
  std::weak_ptr<platform::Clip> clip = s.clip, weakArea = area;
  LevelScript* level = &s.level;
  area->buttonMode = true;
  area->onTap([level, clip, weakArea, steps, then, label = s.label, place = s.place,
               number = s.number](const platform::PointerEvent&) {
    // Disarming comes before the steps so that one of them may wire the same area again; done
    // afterwards, it would wipe out the new handler.
    if (platform::ClipPtr a = weakArea.lock()) {
      a->buttonMode = false;
      a->clearTap();
    }
    platform::ClipPtr c = clip.lock();
    if (!c) return;
    // The Scope the row ran with is gone by the time of the tap, so a new one is made from the
    // copied label, place and number.
    Scope scope{*level, c, label, place, number};
    level->runSteps(scope, *steps);
    // Runs after the steps, without looking at how they ended, so a move of the clip made here has
    // the last word over one made by the steps.
    if (then) then(scope);
  });
}

}  // namespace

// Appends without removing duplicates; a label needed by two steps is listed twice.
void Needs::add(const Needs& o) {
  labels.insert(labels.end(), o.labels.begin(), o.labels.end());
  children.insert(children.end(), o.children.begin(), o.children.end());
  parts.insert(parts.end(), o.parts.begin(), o.parts.end());
}

// ---- conditions

Cond done(int p) {
  // Checked here because the test indexes the flag array with p later, when a bad number would be
  // far from the table that holds it.
  process(p);
  return Cond(std::to_string(p), [p](const Globe1& g) { return g.HitProcessArr[size_t(p)] == 1; });
}

Cond done(std::initializer_list<int> ps) {
  // Copied into a vector because the array behind an initializer_list ends with the calling
  // expression, while the test lives on in the table.
  std::vector<int> all(ps);
  std::string words;
  // {29, 30} gives the words "29 and 30". An empty list gives empty words and a condition that
  // holds at once.
  for (int p : all) words += (words.empty() ? "" : " and ") + std::to_string(process(p));
  return Cond(words, [all](const Globe1& g) {
    for (int p : all)
      if (g.HitProcessArr[size_t(p)] != 1) return false;
    return true;
  });
}

Cond not_done(int p) {
  process(p);
  // Tests for 0 where done tests for 1, so a flag with some other value would satisfy neither of
  // them.
  return Cond(std::to_string(p) + " is 0", [p](const Globe1& g) { return g.HitProcessArr[size_t(p)] == 0; });
}

Cond taken(int k) {
  object(k);
  return Cond("object " + std::to_string(k) + " is taken",
              [k](const Globe1& g) { return g.ObjectTakeArr[size_t(k)] == 1; });
}

Cond piece_taken(int k, int s) {
  // An object for which piecesOf gives 0 fails for every s, so this also refuses objects that do
  // not come in pieces.
  if (s < 1 || s > Globe1::piecesOf(k))
    throw std::invalid_argument("object " + std::to_string(k) + " has no piece " + std::to_string(s));
  return Cond("piece " + std::to_string(s) + " of " + std::to_string(k) + " is taken",
              [k, s](const Globe1& g) { return g.pieceTaken(k, s) == 1; });
}

Cond hits_at_least(int k, int n) {
  if (Globe1::piecesOf(k) == 0) throw std::invalid_argument("object " + std::to_string(k) + " is not pieced");
  return Cond(std::to_string(n) + " uses of " + std::to_string(k),
              [k, n](const Globe1& g) { return g.hitCount(k) >= n; });
}

Cond all_of(std::initializer_list<Cond> conds) {
  // Each Cond is copied with its test, so the combination does not depend on the originals.
  // Testing stops at the first condition that fails, and an empty list holds.
  std::vector<Cond> all(conds);
  std::string words;
  for (const Cond& c : all) words += (words.empty() ? "" : " and ") + c.words;
  return Cond(words, [all](const Globe1& g) {
    for (const Cond& c : all)
      if (!c.holds(g)) return false;
    return true;
  });
}

Cond always() {
  return Cond("always", [](const Globe1&) { return true; });
}

const char* hitName(Hit h) {
  // With no default case, compilers that check enum switches can point out a new Hit left out
  // here; the "?" below serves only a value outside the enum.
  switch (h) {
    case Hit::ZoomShotSingleHit:
      return "ZoomShotSingleHit";
    case Hit::LongShotSingleHit:
      return "LongShotSingleHit";
    case Hit::ZoomShotSameHit:
      return "ZoomShotSameHit";
    case Hit::LongShotSameHit:
      return "LongShotSameHit";
    case Hit::ZoomShotSameAnimHit:
      return "ZoomShotSameAnimHit";
    case Hit::LongShotSameAnimHit:
      return "LongShotSameAnimHit";
    case Hit::ZoomShotSingleHitMultipleMc:
      return "ZoomShotSingleHitMultipleMc";
    case Hit::ZoomShotMultipleHitMultipleMc:
      return "ZoomShotMultipleHitMultipleMc";
  }
  return "?";
}

// ---- the words

Step skip_to(const std::string& label, Cond cond) {
  Needs n;
  n.labels.push_back(label);
  // Built with word, not act, because it has to answer Flow::Done. In a row {skip_to("a3", 24),
  // stop(), ...} with process 24 done, the clip goes to "a3" and stop() must not run, as it would
  // pull the clip back to the row's own label. The condition is tested on each arrival, not when
  // the table is built.
  return word(
      "skip to " + quoted(label) + " if " + cond.words,
      [label, holds = cond.holds](Scope& s) {
        if (!holds(s.level.globe())) return Flow::Next;
        s.clip->gotoAndStop(label);
        return Flow::Done;
      },
      n);
}
Step skip_to(const std::string& label, int p) { return skip_to(label, done(p)); }
Step skip_to(const std::string& label, std::initializer_list<int> all) { return skip_to(label, done(all)); }

Step stop() {
  // Goes to the row's own label instead of halting wherever the clip is, so the clip rests on the
  // labelled frame.
  return act("stop", [](Scope& s) { s.clip->gotoAndStop(s.label); });
}

Step plays_on() {
  return act("plays on", [](Scope& s) {
    // The timeline goes on by itself; a clip stopped by the artwork's own stop frame is sent on.
    if (!s.clip->isPlaying()) s.clip->play();
  });
}

Step lock() {
  Step st = act("lock", [](Scope& s) { s.level.inputLock(); });
  // The closure cannot be looked into, so this mark is what tells a reader of the row that the
  // step locks input. set and target leave their marks for the same reason.
  st.locks = true;
  return st;
}
Step unlock() {
  return act("unlock", [](Scope& s) { s.level.inputUnlock(); });
}

Step set(int p) {
  process(p);
  Step st = act("set " + std::to_string(p), [p](Scope& s) { s.level.globe().HitProcessArr[size_t(p)] = 1; });
  st.sets = p;
  return st;
}

Step target(const std::string& tapArea, int item, Hit by, const std::string& playClip) {
  object(item);
  // These two handlers work on a list of items and have their own overloads below; the single-item
  // factory is not asked for them.
  if (by == Hit::ZoomShotSingleHitMultipleMc || by == Hit::ZoomShotMultipleHitMultipleMc)
    throw std::invalid_argument(std::string(hitName(by)) + " takes an item list");
  Step st = act(
      tapArea + ": item " + std::to_string(item) + " by " + hitName(by),
      [tapArea, item, by, playClip](Scope& s) {
        platform::ClipPtr area = s.level.need(s.clip, tapArea);
        // With no playClip, the table's own clip is the one handed to the handler. If a named clip
        // or the tap area is not found, the area stays unwired.
        platform::ClipPtr play = playClip.empty() ? s.clip : s.level.need(s.clip, playClip);
        if (!area || !play) return;
        area->buttonMode = true;
        area->onTap(s.level.targetFactory(by, play, area, item));
      },
      children({tapArea, playClip}));
  st.takesItem = true;
  return st;
}

Step target(const std::string& tapArea, HitItemList list, Hit by) {
  if (by != Hit::ZoomShotSingleHitMultipleMc) throw std::invalid_argument("an item list needs a multi-item handler");
  // Items and processes are paired by position: items {13, 14} with processes {24, 25} tie item 13
  // to process 24 and item 14 to process 25. Unequal lengths would leave an entry without its
  // partner.
  if (list.items.size() != list.processes.size()) throw std::invalid_argument("item list: one process per item");
  for (int p : list.processes) process(p);
  Needs n = children({tapArea});
  // Marker names come from the item number, so item 13 needs a child "s_13". Renaming that child
  // in the artwork breaks the link.
  for (int i : list.items) n.children.push_back("s_" + std::to_string(object(i)));
  Step st = act(
      tapArea + ": item list by " + std::string(hitName(by)),
      [tapArea, list](Scope& s) {
        platform::ClipPtr area = s.level.need(s.clip, tapArea);
        if (!area) return;
        area->buttonMode = true;
        area->onTap(s.level.SUBMC_CLICKFUN_SM(s.clip, area, list));
      },
      n);
  st.takesItem = true;
  return st;
}

Step target(const std::string& tapArea, HitItemList list, Hit by, int tapAreaItem) {
  if (by != Hit::ZoomShotMultipleHitMultipleMc)
    throw std::invalid_argument("a tap area's own item needs ZoomShotMultipleHitMultipleMc");
  if (list.items.size() != list.processes.size()) throw std::invalid_argument("item list: one process per item");
  for (int p : list.processes) process(p);
  object(tapAreaItem);
  Needs n = children({tapArea});
  // Unlike the overload above, this one asks for markers with at least two frames, the same need
  // that markers(list, true) states.
  for (int i : list.items) n.parts.push_back({"s_" + std::to_string(object(i)), 2});
  Step st = act(
      tapArea + ": item " + std::to_string(tapAreaItem) + " of the list by " + hitName(by),
      [tapArea, list, tapAreaItem](Scope& s) {
        platform::ClipPtr area = s.level.need(s.clip, tapArea);
        if (!area) return;
        area->buttonMode = true;
        // The whole list goes along with the area's own item, so several tap areas can share one
        // list and each name a different entry.
        area->onTap(s.level.SUBMC_CLICKFUN_MM(s.clip, area, list, tapAreaItem));
      },
      n);
  st.takesItem = true;
  return st;
}

Step click_plays(const std::string& tapArea, const std::string& label, Steps onTap) {
  Needs n = children({tapArea});
  n.labels.push_back(label);
  // The steps run only at the tap, but their needs are reported with this row, so the artwork
  // check covers them too. This has to come before the move below, which empties the list.
  for (const Step& st : onTap) n.add(st.needs);
  // std::function copies what it captures; the shared pointer lets the step and its tap handlers
  // use one unchanging list instead of copying it each time.
  auto steps = std::make_shared<const Steps>(std::move(onTap));
  return act(
      tapArea + " plays " + quoted(label),
      [tapArea, label, steps](Scope& s) {
        // The label is played after the tap's own steps, so flags they set are in place before the
        // clip moves.
        wireTap(s, tapArea, steps, [label](Scope& at) { at.clip->gotoAndPlay(label); });
      },
      n);
}

Step click_nested(const std::string& tapArea, const std::string& label) {
  Needs n = children({tapArea});
  n.labels.push_back(label);
  return act(
      tapArea + " nested " + quoted(label),
      [tapArea, label](Scope& s) {
        // An empty step list, as the whole effect of the tap is in the function that follows.
        wireTap(s, tapArea, std::make_shared<const Steps>(), [label](Scope& at) {
          // The down button (or, in an examine view, the close button) now backs out here.
          ZoomShots& z = *at.level.game.zoomShots;
          // An examine view can lie over another view, so it has a back-out pair of its own; every
          // other place shares the DOWNPARENT pair. The pair is written before the clip moves, so
          // that whatever the arrival sets off finds it filled in.
          if (at.place == Place::ExamineView) {
            z.CDOWNPARENT_CLIP = at.clip;
            z.CDOWNPARENT_PRESSED = true;
          } else {
            z.DOWNPARENT_CLIP = at.clip;
            z.DOWNPARENT_PRESSED = true;
          }
          at.clip->gotoAndStop(label);
        });
      },
      n);
}

Step click(const std::string& tapArea, Steps onTap) {
  Needs n = children({tapArea});
  // The words spell out the tap's steps: click("hitMc", {set(24), lock()}) reads "hitMc: a tap;
  // set 24; lock".
  std::string words = tapArea + ": a tap";
  for (const Step& st : onTap) {
    n.add(st.needs);
    words += "; " + st.words;
  }
  auto steps = std::make_shared<const Steps>(std::move(onTap));
  return act(
      words, [tapArea, steps](Scope& s) { wireTap(s, tapArea, steps, nullptr); }, n);
}

Step clear_nested() {
  return act("clear nested", [](Scope& s) {
    ZoomShots& z = *s.level.game.zoomShots;
    // The choice by place has to match the one in click_nested; otherwise the pair set there would
    // stay set and the button would go on backing out to a view already left.
    if (s.place == Place::ExamineView) {
      z.CDOWNPARENT_CLIP = nullptr;
      z.CDOWNPARENT_PRESSED = false;
    } else {
      z.DOWNPARENT_CLIP = nullptr;
      z.DOWNPARENT_PRESSED = false;
    }
  });
}

namespace {
// The words of a step over collectibles ("give obj5_0 obj6_0"), each name checked.
std::string namingCollectibles(std::string words, const std::vector<std::string>& names) {
  for (const std::string& n : names) {
    // A bad name stops the table from being built, which is why hide_taken can later use the
    // result of parseCollectible without testing it.
    if (!parseCollectible(n)) throw std::invalid_argument("'" + n + "' is not a collectible name");
    words += " " + n;
  }
  return words;
}
}  // namespace

Step give(std::initializer_list<std::string> names) {
  std::vector<std::string> all(names);
  std::string words = namingCollectibles("give", all);
  return act(
      words,
      [all](Scope& s) {
        for (const std::string& name : all) s.level.giveCollectible(s.clip, name);
      },
      children(names));
}
Step give(const std::string& name) { return give({name}); }

Step hide_taken(std::initializer_list<std::string> names) {
  std::vector<std::string> all(names);
  // hide_taken({"obj5_0", "obj6_0"}) reads "hiding obj5_0 obj6_0 once taken".
  std::string words = namingCollectibles("hiding", all) + " once taken";
  return act(
      words,
      [all](Scope& s) {
        for (const std::string& name : all) {
          platform::ClipPtr c = s.level.need(s.clip, name);
          // Only ever hides: a picture not yet taken keeps the visibility it has, and nothing here
          // shows one again.
          if (c && collectibleTaken(s.level.globe(), *parseCollectible(name))) c->setVisible(false);
        }
      },
      children(names));
}

Step close_zoom_if_not(int p) {
  process(p);
  return act("close zoom if not " + std::to_string(p), [p](Scope& s) {
    // The process is looked up when the step runs, so its place in the row matters if an earlier
    // step changes that process.
    if (!s.level.isDone(p)) s.level.game.zoomShots->FINRES_FUN();
  });
}
Step close_zoom_now() {
  return act("close the zoom shot (FINRES_FUN)", [](Scope& s) { s.level.game.zoomShots->FINRES_FUN(); });
}

Step rewire_hotspots() {
  return act("re-wire hotspots", [](Scope& s) { s.level.rewireHotspots(); });
}
Step refresh_level() {
  return act("refresh level", [](Scope& s) { s.level.game.shell->GAME_MC_CHECK_FUN(); });
}
Step leave_zoom() {
  return act("leave zoom", [](Scope& s) { s.level.game.zoomShots->RESETFUN(); });
}
Step check_exit() {
  return act("check exit", [](Scope& s) { s.level.game.shell->GAME_FIN_CHECK_FUN(); });
}

Step after(double ms, Steps then) {
  Needs n;
  // The cut to whole milliseconds touches the text only; the delay itself gets the full value.
  std::string words = "after " + std::to_string(int(ms)) + " ms:";
  for (const Step& st : then) {
    n.add(st.needs);
    words += " " + st.words + ";";
  }
  auto steps = std::make_shared<const Steps>(std::move(then));
  return act(
      words,
      [ms, steps](Scope& s) {
        std::weak_ptr<platform::Clip> clip = s.clip;
        LevelScript* level = &s.level;
        // The row goes on at once and does not wait for these steps, so a skip among them comes
        // too late to end it. Label, place and number are copied because the Scope does not last
        // until the delay is over.
        s.level.delay(ms, [level, clip, steps, label = s.label, place = s.place, number = s.number] {
          platform::ClipPtr c = clip.lock();
          // Steps of a view that has closed are dropped, not put off, so a flag that must be set
          // in any case belongs in the row itself and not in after.
          if (!c || !c->onStage()) return;  // the view has gone meanwhile
          Scope scope{*level, c, label, place, number};
          level->runSteps(scope, *steps);
        });
      },
      n);
}

Step open_hotspot(int K) {
  // The range is checked while the table is built, as K later indexes CompleteArr directly.
  if (K < 1 || K > Globe1::ZOOM_COUNT) throw std::invalid_argument("no zoom shot " + std::to_string(K));
  return act("CompleteArr[" + std::to_string(K) + "] := 0",
             [K](Scope& s) { s.level.globe().CompleteArr[size_t(K)] = 0; });
}

Step wire(int K) {
  return act("wire m" + std::to_string(K) + " again (M" + std::to_string(K) + "FUN)",
             [K](Scope& s) { s.level.MFUN(K); });
}
Step wire_scene() {
  return act("wire the whole scene again (ZoomScriptFun)", [](Scope& s) { s.level.ZoomScriptFun(); });
}

Step when(Cond cond, Steps then, Steps otherwise) {
  Needs n;
  // Both branches are counted, since either may be chosen at run time, and they are read before
  // the lists are moved into the closure.
  for (const Step& st : then) n.add(st.needs);
  for (const Step& st : otherwise) n.add(st.needs);
  return word(
      "if " + cond.words + ": ...",
      [holds = cond.holds, then = std::move(then), otherwise = std::move(otherwise)](Scope& s) {
        // The condition is tested once, before the first step, so a step that changes the tested
        // flag does not switch branches halfway.
        const Steps& chosen = holds(s.level.globe()) ? then : otherwise;
        // The steps are run one by one here so that a Flow::Done can be passed up: a skip_to
        // inside a branch ends the whole row, not just the branch.
        for (const Step& st : chosen)
          if (st.run(s) == Flow::Done) return Flow::Done;
        return Flow::Next;
      },
      n);
}
Step if_done(int p, Steps then, Steps otherwise) { return when(done(p), std::move(then), std::move(otherwise)); }
Step if_not(int p, Steps then, Steps otherwise) { return when(not_done(p), std::move(then), std::move(otherwise)); }

Step markers(int count, int obj, const std::string& holder) {
  if (Globe1::piecesOf(obj) == 0) throw std::invalid_argument("markers count the uses of a pieced object");
  Needs n = children({holder});
  // Paths are relative to the table's clip: holder "box" with count 2 needs "box", "box/s1" and
  // "box/s2", while an empty holder needs plain "s1" and "s2".
  for (int i = 1; i <= count; ++i) n.children.push_back((holder.empty() ? "" : holder + "/") + "s" + std::to_string(i));
  return act(
      "markers s1..s" + std::to_string(count) + " by the uses of " + std::to_string(obj),
      [count, obj, holder](Scope& s) {
        platform::ClipPtr h = holder.empty() ? s.clip : s.level.need(s.clip, holder);
        if (!h) return;
        const int uses = s.level.globe().hitCount(obj);
        // Every marker is set either way, so running the step again corrects old states. With
        // count 5 and 3 uses, s1 to s3 show and s4 and s5 hide; more uses than markers shows them
        // all.
        for (int i = 1; i <= count; ++i)
          if (platform::ClipPtr m = s.level.need(h, "s" + std::to_string(i))) m->setVisible(i <= uses);
      },
      n);
}

Step markers(const HitItemList& list, bool toFrame2) {
  Needs n;
  for (int i : list.items) {
    if (toFrame2)
      n.parts.push_back({"s_" + std::to_string(object(i)), 2});
    else
      n.children.push_back("s_" + std::to_string(object(i)));
  }
  for (int p : list.processes) process(p);
  return act(
      std::string("markers s_<item> ") + (toFrame2 ? "at frame 2" : "shown") + " for each process done",
      [list, toFrame2](Scope& s) {
        // This overload does not refuse lists of unequal length, so only entries that have both an
        // item and a process are walked.
        const size_t count = std::min(list.items.size(), list.processes.size());
        for (size_t i = 0; i < count; ++i) {
          platform::ClipPtr m = s.level.need(s.clip, "s_" + std::to_string(list.items[i]));
          if (!m) continue;
          // Both outcomes are written each time, so a marker follows its process whatever state
          // the artwork starts in.
          const bool isDone = s.level.isDone(list.processes[i]);
          if (toFrame2)
            m->gotoAndStop(isDone ? 2 : 1);
          else
            m->setVisible(isDone);
        }
      },
      n);
}

Step show(const std::string& child) {
  return act(
      "show " + child,
      [child](Scope& s) {
        if (platform::ClipPtr c = s.level.need(s.clip, child)) c->setVisible(true);
      },
      children({child}));
}
Step hide(const std::string& child) {
  return act(
      "hide " + child,
      [child](Scope& s) {
        if (platform::ClipPtr c = s.level.need(s.clip, child)) c->setVisible(false);
      },
      children({child}));
}

Step stop_at(const std::string& label) {
  Needs n;
  n.labels.push_back(label);
  // Unlike skip_to, this lets the row go on after the move. The Scope keeps the old label, so a
  // stop() later in the same row would bring the clip back to that row's label.
  return act(
      "the clip stops at " + quoted(label), [label](Scope& s) { s.clip->gotoAndStop(label); }, n);
}
Step play_from(const std::string& label) {
  Needs n;
  n.labels.push_back(label);
  return act(
      "the clip plays from " + quoted(label), [label](Scope& s) { s.clip->gotoAndPlay(label); }, n);
}
Step play_child(const std::string& child, int frame) {
  return act(
      child + " plays from frame " + std::to_string(frame),
      [child, frame](Scope& s) {
        if (platform::ClipPtr c = s.level.need(s.clip, child)) c->gotoAndPlay(frame);
      },
      children({child}));
}

Step sound(const std::string& name) {
  return act("sound " + quoted(name), [name](Scope& s) { s.level.game.shell->playSound(name); });
}

Step splice(int item) {
  object(item);
  return act("item " + std::to_string(item) + " leaves the panel",
             [item](Scope& s) { s.level.game.inventory->PANNAL_SPLICE_FUN(item, s.level.globe()); });
}

Step tap_order(TapOrderPuzzle& p) {
  // The puzzle is captured by reference, here and in the two words below, so it has to outlive the
  // table. Its needs are read once, when the step is built, and later changes to the puzzle do not
  // reach them.
  return act(
      "tap-order puzzle setup", [&p](Scope& s) { p.setup(s); }, p.needs());
}
Step dials(NumberDials& p) {
  return act(
      "number dials setup", [&p](Scope& s) { p.setup(s); }, p.needs());
}
Step swap(SwapPuzzle& p) {
  return act(
      "swap puzzle setup", [&p](Scope& s) { p.setup(s); }, p.needs());
}

Step run(const std::string& words, std::function<void(Scope&)> fn, Needs needs) {
  // The function is opaque to the table: artwork it relies on reaches the check only if the caller
  // passes it in needs, and numbers used inside it are not checked here.
  return act(words, std::move(fn), std::move(needs));
}
Step run_or_end(const std::string& words, std::function<Flow(Scope&)> fn, Needs needs) {
  // For level code that must be able to end the row, which the function does by returning
  // Flow::Done.
  return word(words, std::move(fn), std::move(needs));
}

LongShotState state(const std::string& label, Cond when, Steps steps) {
  return LongShotState{label, std::move(when), std::move(steps)};
}
// The number forms turn into done(...) conditions, so their process numbers are checked on
// building like those in the rows.
LongShotState state(const std::string& label, int p, Steps steps) { return state(label, done(p), std::move(steps)); }
LongShotState state(const std::string& label, std::initializer_list<int> all, Steps steps) {
  return state(label, done(all), std::move(steps));
}
// Its condition holds at all times, so it belongs at the end of the list; with the first match
// winning, a state placed after it would not be reached.
LongShotState otherwise(Steps steps) { return LongShotState{"a1", always(), std::move(steps)}; }

}  // namespace game::script
