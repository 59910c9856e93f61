/*
 * Answers a replay script's queries about the game and carries out its two panel commands. Both
 * kinds of word live in one table, built on the first call of gameWords(): gameVocabulary() lists
 * it for a parser, while gameQuery() and gameCommand() look a name up in it and run the row they
 * find. Commands tap clips through the driver's Actions and wait for the panel to settle between
 * taps; queries read the game and answer in text. An unknown name or an entry out of range comes
 * back as a failure with its reason.
 */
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

namespace {

using Args = std::vector<std::string>;

// Reads entry n of a 1-based progress array, or says why it cannot.
QueryResult entry(const std::vector<int>& arr, const std::string& word, int limit, const std::string& what) {
  // std::stol throws when the word does not begin with a number or does not fit a long, so the
  // word has to be numeric before it gets here.
  long n = std::stol(word);
  if (n < 1 || n > limit)
    return QueryResult::failure(what + " " + word + " is out of range (1 to " + std::to_string(limit) + ")");
  // Slot 0 counts towards the size, so entry n needs at least n + 1 elements: with 10 elements,
  // entry 9 is read and entry 10 fails here even if the limit allows it.
  if (size_t(n) >= arr.size()) return QueryResult::failure(what + " " + word + " is not in the game state");
  return QueryResult::answer(platform::replay::plainNumber(arr[size_t(n)]));
}

// A query with no arguments whose answer is a number of the game.
GameWords::QueryRow number(const std::string& name, const std::string& summary, double (*of)(game::Game&)) {
  // The row's function keeps its own copy of the pointer `of`, so it stays callable after number()
  // has returned.
  return {{name, {}, 1, false, summary},
          [of](game::Game& g, const Args&) { return QueryResult::answer(platform::replay::plainNumber(of(g))); }};
}

}  // namespace

namespace {

// How many arrow taps a search of the panel may take in each direction: more pages than the
// panel can have.
constexpr int kMaxPageTurns = 20;

// Waits until the panel has stopped moving and input is free again after an arrow tap.
StepResult settle(platform::Stage& stage, platform::replay::Actions& actions) {
  // The callback gives the reason for still waiting, or nullopt once the wait is over.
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
  // While the panel is in motion, canTap() could judge a position that is about to change.
  if (StepResult r = settle(stage, actions); !r) return r;
  // The slot may sit on another page of the panel: turn pages with the arrows until it can be
  // tapped, first one way, then the other.
  for (const char* arrow : {"//Down_Arr", "//Up_Arr"}) {
    // canTap(slot) is asked again after each settled turn, so the search stops on the first page
    // where the slot can be tapped, and the second arrow is then left alone. A slot further up
    // costs the turns down first, then the way back.
    for (int turn = 0; turn < kMaxPageTurns && !actions.canTap(slot); ++turn) {
      // An arrow that cannot be tapped ends this direction only, not the search.
      if (!actions.canTap(arrow)) break;
      if (StepResult r = actions.tap(arrow); !r) return r;
      if (StepResult r = settle(stage, actions); !r) return r;
    }
  }
  // When neither direction brought the slot within reach, the tap is still tried, and its result
  // is what the caller gets.
  return actions.tap(slot);
}

const GameWords& gameWords() {
  static const GameWords table = [] {
    const Arg item{ArgKind::Count, "an item number"};
    GameWords t;
    t.commands = {
        {{"tap-item", {item}, 1, false, "tap-item K: tap inventory slot md<K>, scrolling the panel to it first"},
         [](GameMoves& m, const Args& a) { return tapInventoryItem(m.game.stage, a[0], m.actions); }},
        {{"use", {item, {ArgKind::Path, "a clip path"}}, 1, false, "use K PATH: tap-item K, then tap PATH"},
         [](GameMoves& m, const Args& a) {
           // A failed tap on the item ends the command, so PATH is not tapped without it.
           if (StepResult r = tapInventoryItem(m.game.stage, a[0], m.actions); !r) return r;
           return m.actions.tap(a[1]);
         }},
    };
    t.queries = {
        number("level", "level: the level being played", [](game::Game& g) { return double(g.shell->LEVEL_NUM); }),
        {{"object", {item}, 1, false, "object K: 1 when object K has been taken"},
         [](game::Game& g, const Args& a) {
           return entry(g.globe->ObjectTakeArr, a[0], game::Globe1::OBJECT_COUNT, "object");
         }},
        {{"process", {{ArgKind::Count, "a process number"}}, 1, false, "process P: 1 when process P is done"},
         [](game::Game& g, const Args& a) {
           return entry(g.globe->HitProcessArr, a[0], game::Globe1::PROCESS_COUNT, "process");
         }},
        {{"complete", {{ArgKind::Count, "a zoom number"}}, 1, false, "complete K: 1 when zoom shot K is exhausted"},
         [](game::Game& g, const Args& a) {
           return entry(g.globe->CompleteArr, a[0], game::Globe1::ZOOM_COUNT, "zoom shot");
         }},
        {{"count", {item}, 1, false, "count K: pieces of object K held"},
         [](game::Game& g, const Args& a) {
           int k = std::stoi(a[0]);
           // A piecesOf() of 0 marks an object that is not collected in pieces; failing here keeps
           // that apart from a count of 0 held.
           if (game::Globe1::piecesOf(k) == 0)
             return QueryResult::failure("object " + a[0] + " is not collected in pieces");
           return QueryResult::answer(platform::replay::plainNumber(g.globe->pieceCount(k)));
         }},
        {{"inventory", {}, 1, false, "inventory: the panel's items, newest first, comma separated"},
         [](game::Game& g, const Args&) {
           std::vector<std::string> items;
           for (int k : g.globe->array) items.push_back(std::to_string(k));
           return QueryResult::answer(platform::replay::plainList(items));
         }},
        number("score", "score: the score", [](game::Game& g) { return double(g.globe->score); }),
        number("time", "time: seconds left on the countdown", [](game::Game& g) { return double(g.globe->timeCnt); }),
        number("zoom", "zoom: the open zoom shot (TopCount), 0 for none",
               [](game::Game& g) { return double(g.globe->TopCount); }),
        {{"record", {}, 1, false, "record: 1 when the store holds a save record, 0 when it is empty"},
         [](game::Game& g, const Args&) { return QueryResult::answer(g.globe->VORNAK.isEmpty() ? "0" : "1"); }},
        number("clock", "clock: ms of game time since the app started", [](game::Game& g) { return g.stage.now(); }),
    };
    return t;
  }();
  return table;
}

// Taken from the same table that runs the words, so what the parser accepts and what can be run
// stay in step.
platform::replay::Vocabulary gameVocabulary() { return gameWords().vocabulary(); }

QueryResult gameQuery(game::Game& g, const std::string& name, const std::vector<std::string>& args) {
  if (const auto* row = gameWords().query(name)) return row->ask(g, args);
  return QueryResult::failure("'" + name + "' is not a query of the game");
}

StepResult gameCommand(game::Game& g, const platform::replay::Command& c, platform::replay::Actions& actions) {
  GameMoves moves{g, actions};
  if (const auto* row = gameWords().command(c.name)) return row->run(moves, c.args);
  return StepResult::failure("'" + c.name + "' is not a command of the game");
}

}  // namespace app
