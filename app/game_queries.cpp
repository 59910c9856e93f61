#include "app/game_queries.h"

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"

namespace app {

using platform::replay::Arg;
using platform::replay::ArgKind;
using platform::replay::QueryResult;
using platform::replay::StepResult;

platform::replay::Vocabulary gameVocabulary() {
  const Arg item{ArgKind::Count, "an item number"};
  platform::replay::Vocabulary v;
  v.commands = {
      {"tap-item", {item}, 1, false, "tap-item K: tap inventory slot md<K>, scrolling the panel to it first"},
      {"use", {item, {ArgKind::Path, "a clip path"}}, 1, false, "use K PATH: tap-item K, then tap PATH"},
  };
  v.queries = {
      {"level", {}, 1, false, "level: the level being played"},
      {"object", {item}, 1, false, "object K: 1 when object K has been taken"},
      {"process", {{ArgKind::Count, "a process number"}}, 1, false, "process P: 1 when process P is done"},
      {"complete", {{ArgKind::Count, "a zoom number"}}, 1, false, "complete K: 1 when zoom shot K is exhausted"},
      {"count", {item}, 1, false, "count K: pieces of object K held"},
      {"inventory", {}, 1, false, "inventory: the panel's items, newest first, comma separated"},
      {"score", {}, 1, false, "score: the score"},
      {"time", {}, 1, false, "time: seconds left on the countdown"},
      {"zoom", {}, 1, false, "zoom: the open zoom shot (TopCount), 0 for none"},
      {"record", {}, 1, false, "record: 1 when the store holds a save record, 0 when it is empty"},
      {"clock", {}, 1, false, "clock: ms of game time since the app started"},
  };
  return v;
}

namespace {

// Reads entry n of a 1-based progress array, or says why it cannot.
QueryResult entry(const std::vector<int>& arr, const std::string& word, int limit, const std::string& what) {
  long n = std::stol(word);
  if (n < 1 || n > limit)
    return QueryResult::failure(what + " " + word + " is out of range (1 to " + std::to_string(limit) + ")");
  if (size_t(n) >= arr.size()) return QueryResult::failure(what + " " + word + " is not in the game state");
  return QueryResult::answer(platform::replay::plainNumber(arr[size_t(n)]));
}

}  // namespace

QueryResult gameQuery(game::Game& g, const std::string& name, const std::vector<std::string>& args) {
  const game::Globe1& s = *g.globe;
  if (name == "object") return entry(s.ObjectTakeArr, args[0], game::Globe1::OBJECT_COUNT, "object");
  if (name == "process") return entry(s.HitProcessArr, args[0], game::Globe1::PROCESS_COUNT, "process");
  if (name == "complete") return entry(s.CompleteArr, args[0], game::Globe1::ZOOM_COUNT, "zoom shot");
  if (name == "count") {
    int k = std::stoi(args[0]);
    if (game::Globe1::piecesOf(k) == 0)
      return QueryResult::failure("object " + args[0] + " is not collected in pieces");
    return QueryResult::answer(platform::replay::plainNumber(s.pieceCount(k)));
  }
  if (name == "inventory") {
    std::vector<std::string> items;
    for (int k : s.array) items.push_back(std::to_string(k));
    return QueryResult::answer(platform::replay::plainList(items));
  }
  if (name == "score") return QueryResult::answer(platform::replay::plainNumber(s.score));
  if (name == "time") return QueryResult::answer(platform::replay::plainNumber(s.timeCnt));
  if (name == "zoom") return QueryResult::answer(platform::replay::plainNumber(s.TopCount));
  if (name == "level") return QueryResult::answer(platform::replay::plainNumber(g.shell->LEVEL_NUM));
  if (name == "clock") return QueryResult::answer(platform::replay::plainNumber(g.stage.now()));
  if (name == "record") return QueryResult::answer(s.VORNAK.isEmpty() ? "0" : "1");
  return QueryResult::failure("'" + name + "' is not a query of the game");
}

namespace {

// How many arrow taps a search of the panel may take in each direction: more pages than the
// panel can have.
constexpr int kMaxPageTurns = 20;

// Waits until the panel has stopped moving and input is free again after an arrow tap.
StepResult settle(platform::Stage& stage, platform::replay::Actions& actions) {
  return actions.waitUntil("the inventory panel to settle", [&]() -> std::optional<std::string> {
    if (platform::replay::inputLocked(stage)) return "input is locked";
    if (stage.tweens().active() > 0) return "the panel is still moving";
    return std::nullopt;
  });
}

}  // namespace

StepResult tapInventoryItem(platform::Stage& stage, const std::string& k, platform::replay::Actions& actions) {
  const std::string slot = "//md" + k;
  StepResult found = actions.waitUntil("item " + k + " in the inventory panel", [&]() -> std::optional<std::string> {
    platform::replay::ClipLookup l = actions.find(slot);
    if (l.clip) return std::nullopt;
    return l.error;
  });
  if (!found) return found;
  if (StepResult r = settle(stage, actions); !r) return r;
  // The slot may sit on another page of the panel: turn pages with the arrows until it can be
  // tapped, first one way, then the other.
  for (const char* arrow : {"//Down_Arr", "//Up_Arr"}) {
    for (int turn = 0; turn < kMaxPageTurns && !actions.canTap(slot); ++turn) {
      if (!actions.canTap(arrow)) break;
      if (StepResult r = actions.tap(arrow); !r) return r;
      if (StepResult r = settle(stage, actions); !r) return r;
    }
  }
  return actions.tap(slot);
}

StepResult gameCommand(game::Game& g, const platform::replay::Command& c, platform::replay::Actions& actions) {
  if (c.name == "tap-item") return tapInventoryItem(g.stage, c.args[0], actions);
  if (c.name == "use") {
    if (StepResult r = tapInventoryItem(g.stage, c.args[0], actions); !r) return r;
    return actions.tap(c.args[1]);
  }
  return StepResult::failure("'" + c.name + "' is not a command of the game");
}

}  // namespace app
