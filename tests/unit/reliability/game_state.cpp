#include "tests/unit/reliability/game_state.h"

#include "packages/Globe/Globe1.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/script/clip_paths.h"
#include "platform/script/plain_value.h"

namespace reliability {

namespace {

std::string scalarText(const platform::RecordValue& v) {
  using K = platform::RecordValue::Kind;
  switch (v.kind()) {
    case K::Null: return "null";
    case K::Bool: return v.asBool() ? "true" : "false";
    case K::Integer: return std::to_string(v.asInteger());
    case K::Real: return platform::plainNumber(v.asReal());
    case K::String: return "\"" + v.asString() + "\"";
    case K::Array: break;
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
  return path.size() >= 7 && (path.compare(path.size() - 7, 7, "TimeTxt") == 0 ||
                              (path.size() >= 8 && path.compare(path.size() - 8, 8, "ScoreTxt") == 0));
}

void walk(const platform::ClipPtr& clip, bool reachable, GameState& s) {
  for (const platform::ClipPtr& c : clip->children()) {
    if (c->kind() == platform::Clip::Kind::Shape || !c->visible()) continue;
    std::string path = platform::pathOf(*c);
    bool named = path.find('?') == std::string::npos;
    if (named && c->kind() == platform::Clip::Kind::Text) {
      if (!isClockText(path) && c->text()) s.stillFrames[path + " text '" + c->text()->text + "'"] = 0;
      continue;
    }
    if (named) {
      if (reachable && c->mouseEnabled && c->hasTap()) s.tappable.insert(path);
      if (!c->isPlaying()) s.stillFrames[path] = c->currentFrame();
    }
    walk(c, reachable && c->mouseChildren, s);
  }
}

}  // namespace

GameState captureState(game::Game& g, platform::Stage& stage) {
  GameState s;
  const game::Globe1& globe = *g.globe;
  for (const platform::RecordEntry& e : globe.toRecord().entries()) {
    if (!isProgress(e.key)) continue;
    if (e.key == "array")
      s.fields["inventory"] = scalarText(e.value);
    else
      flatten(e.key, e.value, s.fields);
  }
  s.level = g.shell->LEVEL_NUM;
  s.score = globe.score;
  s.time = globe.timeCnt;
  platform::ClipPtr main = platform::mainClip(stage);
  if (main) {
    s.screen = main->currentLabel();
    walk(main, main->mouseEnabled && main->mouseChildren, s);
  }
  return s;
}

std::vector<std::string> differences(const GameState& want, const GameState& got, bool withClock) {
  std::vector<std::string> out;
  auto differ = [&](const std::string& what, const std::string& a, const std::string& b) {
    if (a != b) out.push_back(what + ": " + a + " in uninterrupted play, " + b + " here");
  };
  differ("screen", want.screen, got.screen);
  differ("level", std::to_string(want.level), std::to_string(got.level));
  if (withClock) {
    differ("score", std::to_string(want.score), std::to_string(got.score));
    differ("countdown", platform::plainNumber(want.time), platform::plainNumber(got.time));
  }
  for (const auto& [key, value] : want.fields) {
    auto it = got.fields.find(key);
    differ(key, value, it == got.fields.end() ? "(missing)" : it->second);
  }
  for (const auto& [key, value] : got.fields)
    if (!want.fields.count(key)) differ(key, "(missing)", value);
  for (const std::string& p : want.tappable)
    if (!got.tappable.count(p)) out.push_back(p + ": can be tapped in uninterrupted play, not here");
  for (const std::string& p : got.tappable)
    if (!want.tappable.count(p)) out.push_back(p + ": can be tapped here, not in uninterrupted play");
  for (const auto& [path, frame] : want.stillFrames) {
    auto it = got.stillFrames.find(path);
    if (it == got.stillFrames.end())
      out.push_back(path + ": shown still (frame " + std::to_string(frame) + ") in uninterrupted play, not here");
    else if (it->second != frame)
      out.push_back(path + ": frame " + std::to_string(frame) + " in uninterrupted play, " + std::to_string(it->second) +
                    " here");
  }
  for (const auto& [path, frame] : got.stillFrames)
    if (!want.stillFrames.count(path))
      out.push_back(path + ": shown still (frame " + std::to_string(frame) + ") here, not in uninterrupted play");
  return out;
}

std::string describe(const std::vector<std::string>& diffs, size_t limit) {
  std::string out;
  for (size_t i = 0; i < diffs.size() && i < limit; ++i) out += "\n  " + diffs[i];
  if (diffs.size() > limit) out += "\n  ... and " + std::to_string(diffs.size() - limit) + " more";
  return out;
}

}  // namespace reliability
