#include "tests/unit/reliability/game_state.h"

#include <array>

#include "packages/Globe/Globe1.h"
#include "packages/Globe/ZoomCheckTable.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/plain_value.h"
#include "platform/replay/tap_check.h"

namespace reliability {

namespace {

std::string scalarText(const platform::RecordValue& v) {
  using K = platform::RecordValue::Kind;
  switch (v.kind()) {
    case K::Null:
      return "null";
    case K::Bool:
      return v.asBool() ? "true" : "false";
    case K::Integer:
      return std::to_string(v.asInteger());
    case K::Real:
      return platform::replay::plainNumber(v.asReal());
    case K::String:
      return "\"" + v.asString() + "\"";
    case K::Array:
      break;
  }
  std::string out = "[";
  for (const auto& e : v.asArray()) out += (out.size() > 1 ? "," : "") + scalarText(e);
  return out + "]";
}

// Arrays become one entry per index, so that a difference names the flag that differs.
void flatten(const std::string& key, const platform::RecordValue& v, std::map<std::string, std::string>& out) {
  if (!v.is(platform::RecordValue::Kind::Array)) {
    out[key] = scalarText(v);
    return;
  }
  const auto& a = v.asArray();
  out[key + ".size"] = std::to_string(a.size());
  for (size_t i = 0; i < a.size(); ++i) flatten(key + "[" + std::to_string(i) + "]", a[i], out);
}

// Saved fields that are not progress: the table is a snapshot of the flags as last built (every
// check rebuilds it first), and the clock fields move with game time.
bool isProgress(const std::string& key) { return key != "ZoomCheckArr" && key != "score" && key != "timeCnt"; }

// Texts that follow the clock.
bool isClockText(const std::string& path) {
  if (path == "total_txt") return true;  // the score page's score: it follows the clock too
  return path.size() >= 7 && (path.compare(path.size() - 7, 7, "TimeTxt") == 0 ||
                              (path.size() >= 8 && path.compare(path.size() - 8, 8, "ScoreTxt") == 0));
}

// A clip drawn wholly off the stage (the flying picture parked at x = 1000) shows nothing.
bool offStage(const platform::Clip& c, const platform::Rect& stageRect) {
  platform::Rect b = c.worldBounds();
  return !b.empty() && !b.intersects(stageRect);
}

void walk(platform::Stage& stage, const platform::ClipPtr& clip, bool reachable, const platform::Rect& stageRect,
          GameState& s) {
  for (const platform::ClipPtr& c : clip->children()) {
    if (c->kind() == platform::Clip::Kind::Shape || !c->visible() || offStage(*c, stageRect)) continue;
    std::string path = platform::replay::pathOf(*c);
    bool named = path.find('?') == std::string::npos;
    if (named && c->kind() == platform::Clip::Kind::Text) {
      if (!isClockText(path) && c->text()) s.stillFrames[path + " text '" + c->text()->text + "'"] = 0;
      continue;
    }
    if (named) {
      // What a finger can reach: a hotspot left wired under an open close-up is out of reach.
      if (reachable && c->mouseEnabled && c->hasTap() &&
          platform::replay::checkTap(stage, path, platform::replay::TapNeed::Handler).ready)
        s.tappable.insert(path);
      if (!c->isPlaying()) s.stillFrames[path] = c->currentFrame();
    }
    walk(stage, c, reachable && c->mouseChildren, stageRect, s);
  }
}

}  // namespace

GameState captureState(game::Game& g, platform::Stage& stage) {
  GameState s;
  const game::Globe1& globe = *g.globe;
  // The record is kept in a variable: a range-for over a temporary's member would dangle.
  const platform::Record record = globe.toRecord();
  for (const platform::RecordEntry& e : record.entries()) {
    if (!isProgress(e.key)) continue;
    if (e.key == "array")
      s.fields["inventory"] = scalarText(e.value);
    else
      flatten(e.key, e.value, s.fields);
  }
  platform::ClipPtr main = platform::replay::mainClip(stage);
  if (main) {
    s.screen = main->currentLabel();
    walk(stage, main, main->mouseEnabled && main->mouseChildren, {0, 0, stage.width(), stage.height()}, s);
  }
  const int level = g.shell->LEVEL_NUM;
  const std::array<int, 2> range =
      level >= 1 && level <= 12 ? g.shell->MIN_MAX_ARR[size_t(level)] : std::array<int, 2>{1, 0};
  const std::string scene = "MainGameMc/Clip" + std::to_string(level);
  // A hotspot whose flags are all done is exhausted at the next wiring (a level start does one),
  // whatever CompleteArr says until then.
  for (int K = 1; K < int(globe.CompleteArr.size()); ++K) {
    const std::vector<game::ZoomNeed>& needs = game::zoomNeeds(K);
    bool done = !needs.empty();
    for (const game::ZoomNeed& n : needs) {
      using Kind = game::ZoomNeed::Kind;
      int v = n.kind == Kind::Object    ? globe.ObjectTakeArr.at(size_t(n.number))
              : n.kind == Kind::Process ? globe.HitProcessArr.at(size_t(n.number))
                                        : globe.pieceTaken(n.number, n.piece);
      done = done && v == 1;
    }
    if (done) {
      s.fields["CompleteArr[" + std::to_string(K) + "]"] = "1";
      // Nor is it a hotspot any longer, though it keeps its handler until then.
      if (K >= range[0] && K <= range[1]) s.tappable.erase(scene + "/m" + std::to_string(K));
    }
  }
  s.level = g.shell->LEVEL_NUM;
  // The arrow table of the levels before this one: loading a record leaves the shell's own table
  // as it was, and the next exit check writes that table back, as the game's rules say. Only the
  // row of the level being played is ever read.
  for (auto it = s.fields.begin(); it != s.fields.end();) {
    const std::string own = "Btn_VisibleArray[" + std::to_string(s.level) + "]";
    bool other = it->first.rfind("Btn_VisibleArray[", 0) == 0 && it->first.rfind(own, 0) != 0;
    it = other ? s.fields.erase(it) : std::next(it);
  }
  s.score = globe.score;
  s.time = globe.timeCnt;
  return s;
}

namespace {
void differ(std::vector<std::string>& out, const std::string& what, const std::string& a, const std::string& b) {
  if (a != b) out.push_back(what + ": " + a + " in uninterrupted play, " + b + " here");
}
}  // namespace

std::vector<std::string> progressDifferences(const GameState& want, const GameState& got) {
  std::vector<std::string> out;
  differ(out, "screen", want.screen, got.screen);
  differ(out, "level", std::to_string(want.level), std::to_string(got.level));
  for (const auto& [key, value] : want.fields) {
    auto it = got.fields.find(key);
    differ(out, key, value, it == got.fields.end() ? "(missing)" : it->second);
  }
  for (const auto& [key, value] : got.fields)
    if (!want.fields.count(key)) differ(out, key, "(missing)", value);
  return out;
}

std::vector<std::string> viewDifferences(const GameState& want, const GameState& got) {
  std::vector<std::string> out;
  for (const std::string& p : want.tappable)
    if (!got.tappable.count(p)) out.push_back(p + ": can be tapped in uninterrupted play, not here");
  for (const std::string& p : got.tappable)
    if (!want.tappable.count(p)) out.push_back(p + ": can be tapped here, not in uninterrupted play");
  for (const auto& [path, frame] : want.stillFrames) {
    auto it = got.stillFrames.find(path);
    if (it == got.stillFrames.end())
      out.push_back(path + ": shown still (frame " + std::to_string(frame) + ") in uninterrupted play, not here");
    else if (it->second != frame)
      out.push_back(path + ": frame " + std::to_string(frame) + " in uninterrupted play, " +
                    std::to_string(it->second) + " here");
  }
  for (const auto& [path, frame] : got.stillFrames)
    if (!want.stillFrames.count(path))
      out.push_back(path + ": shown still (frame " + std::to_string(frame) + ") here, not in uninterrupted play");
  return out;
}

std::vector<std::string> clockDifferences(const GameState& want, const GameState& got, int secondsAhead) {
  std::vector<std::string> out;
  const std::string ahead = secondsAhead == 0 ? "" : " (" + std::to_string(secondsAhead) + " s later)";
  differ(out, "score" + ahead, std::to_string(want.score + 7 * secondsAhead), std::to_string(got.score));
  // The countdown runs 480, 479, ..., 1 and then 480 again.
  long expected = (long(want.time) - 1 - secondsAhead) % 480;
  if (expected < 0) expected += 480;
  differ(out, "countdown" + ahead, platform::replay::plainNumber(double(expected + 1)),
         platform::replay::plainNumber(got.time));
  return out;
}

std::string describe(const std::vector<std::string>& diffs, size_t limit) {
  std::string out;
  for (size_t i = 0; i < diffs.size() && i < limit; ++i) out += "\n  " + diffs[i];
  if (diffs.size() > limit) out += "\n  ... and " + std::to_string(diffs.size() - limit) + " more";
  return out;
}

}  // namespace reliability
