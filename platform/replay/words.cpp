#include "platform/replay/words.h"

#include <algorithm>
#include <cctype>

namespace platform::replay {

const Signature* Vocabulary::command(const std::string& name) const {
  for (const auto& s : commands)
    if (s.name == name) return &s;
  return nullptr;
}

const Signature* Vocabulary::query(const std::string& name) const {
  for (const auto& s : queries)
    if (s.name == name) return &s;
  return nullptr;
}

void Vocabulary::add(const Vocabulary& more) {
  // A later word of the same name replaces the earlier one, so a host can refine a driver word.
  for (const auto& s : more.commands) {
    commands.erase(std::remove_if(commands.begin(), commands.end(), [&](auto& c) { return c.name == s.name; }),
                   commands.end());
    commands.push_back(s);
  }
  for (const auto& s : more.queries) {
    queries.erase(std::remove_if(queries.begin(), queries.end(), [&](auto& q) { return q.name == s.name; }),
                  queries.end());
    queries.push_back(s);
  }
}

namespace {

const Arg kPath{ArgKind::Path, "a clip path"};
const Arg kMillis{ArgKind::Millis, "a number of milliseconds"};

bool allDigits(const std::string& w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Whole numbers and durations are capped well below what a double holds exactly, so that a
// typing slip (an extra row of zeros) is caught instead of waiting for ever.
constexpr size_t kMaxDigits = 9;

std::optional<std::string> checkNumber(const Arg& arg, const std::string& w) {
  std::string intPart = w, fracPart;
  bool fraction = false;
  if (arg.kind == ArgKind::Millis) {
    size_t dot = w.find('.');
    if (dot != std::string::npos) {
      intPart = w.substr(0, dot);
      fracPart = w.substr(dot + 1);
      fraction = true;
    }
  }
  bool ok = allDigits(intPart) && (!fraction || allDigits(fracPart));
  if (!ok) return "expected " + arg.name + ", got '" + w + "'";
  if (intPart.size() > kMaxDigits) return "'" + w + "' is too large for " + arg.name;
  if (arg.kind == ArgKind::Count && std::stoll(intPart) < 1)
    return "expected " + arg.name + " of 1 or more, got '" + w + "'";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkPathSyntax(const std::string& path) {
  if (path.empty()) return std::string("empty clip path");
  std::string rest = path;
  if (rest.rfind("//", 0) == 0) rest = rest.substr(2);
  if (rest.empty()) return "clip path '" + path + "' names no clip";
  size_t start = 0;
  for (;;) {
    size_t slash = rest.find('/', start);
    std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty()) return "clip path '" + path + "' has an empty step";
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return std::nullopt;
}

std::optional<std::string> checkArg(const Arg& arg, const std::string& word) {
  switch (arg.kind) {
    case ArgKind::Path:
      return checkPathSyntax(word);
    case ArgKind::Count:
    case ArgKind::Integer:
    case ArgKind::Millis:
      return checkNumber(arg, word);
    case ArgKind::Choice:
      if (std::find(arg.choices.begin(), arg.choices.end(), word) != arg.choices.end()) return std::nullopt;
      {
        std::string list;
        for (const auto& c : arg.choices) list += (list.empty() ? "" : "|") + c;
        return "expected " + list + ", got '" + word + "'";
      }
    case ArgKind::PngFile:
      if (word.size() > 4 && word.compare(word.size() - 4, 4, ".png") == 0) return std::nullopt;
      return "expected " + arg.name + ", got '" + word + "'";
    case ArgKind::Word:
    case ArgKind::Text:
      return std::nullopt;
  }
  return std::nullopt;
}

Vocabulary driverVocabulary() {
  Vocabulary v;
  const Arg key{ArgKind::Word, "a key name"};
  const Arg name{ArgKind::Word, "a name"};
  const std::vector<std::string> services{"ads", "video", "rating"};
  v.commands = {
      {"tap", {kPath}, 1, false, "tap PATH: wait until the clip can be tapped, then tap it"},
      {"try-tap", {kPath}, 1, false, "try-tap PATH: tap now if the clip can be tapped; never fails"},
      {"press", {kPath}, 1, false, "press PATH: wait until the clip can be reached, then press on it"},
      {"move", {kPath}, 1, false, "move PATH: move the pressed pointer to the clip's centre, a step a frame"},
      {"release", {}, 1, false, "release: lift the pointer where it is"},
      {"drag", {kPath, kPath}, 1, true, "drag PATH PATH...: press on the first, pass the others' centres, release"},
      {"timeout", {kMillis}, 1, false, "timeout MS: how long the lines after it wait, in game time"},
      {"wait", {kMillis}, 1, false, "wait MS: let game time pass"},
      {"background", {}, 1, false, "background: the app goes to the background"},
      {"foreground", {}, 1, false, "foreground: the app comes back (app, then stage, activated)"},
      {"launch", {}, 1, false, "launch: the device sends a launch event"},
      {"key", {key}, 1, false, "key NAME: a key is pressed (Back, Menu, ...)"},
      {"network",
       {{ArgKind::Choice, "a network state", {"on", "off", "none"}}},
       1,
       false,
       "network on|off|none: every interface active, every one inactive, no list at all"},
      {"architecture", {name}, 1, false, "architecture NAME: the processor the device reports (ARM by default)"},
      {"restart", {}, 1, false, "restart: end the app without saving and start it again on the same storage"},
      {"screenshot", {{ArgKind::PngFile, "a .png file name"}}, 1, false, "screenshot FILE.png: a picture of the stage"},
      {"interstitial",
       {{ArgKind::Choice,
         "an interstitial answer",
         {"fill", "fail", "wait", "load-now", "fail-now", "stay", "dismiss"}}},
       1,
       false,
       "interstitial fill|fail|wait|load-now|fail-now|stay|dismiss"},
      {"banner",
       {{ArgKind::Choice, "a banner answer", {"fill", "fail", "wait", "drop"}}},
       1,
       false,
       "banner fill|fail|wait|drop"},
      {"video",
       {{ArgKind::Choice,
         "a video answer",
         {"fill", "no-fill", "wait", "fill-now", "no-fill-now", "expire", "stay", "close"}}},
       1,
       false,
       "video fill|no-fill|wait|fill-now|no-fill-now|expire|stay|close"},
      {"rating",
       {{ArgKind::Choice, "a rating prompt action", {"rate", "later", "never", "show", "offline", "online"}}},
       1,
       false,
       "rating rate|later|never|show|offline|online"},
      {"unsupported",
       {{ArgKind::Choice, "a service", services}},
       1,
       false,
       "unsupported ads|video|rating: the device has no such service"},
      {"supported", {{ArgKind::Choice, "a service", services}}, 1, false, "supported ads|video|rating"},
  };
  v.queries = {
      {"screen", {}, 1, false, "screen: label of the main clip"},
      {"label", {kPath}, 1, false, "label PATH: label of the frame shown, or of the last labelled frame before it"},
      {"frame", {kPath}, 1, false, "frame PATH: the frame shown"},
      {"visible", {kPath}, 1, false, "visible PATH: the clip's own visible flag"},
      {"clickable", {kPath}, 1, false, "clickable PATH: it has a tap handler and takes pointer input"},
      {"text", {kPath}, 1, false, "text PATH: a text field's text"},
      {"locked", {}, 1, false, "locked: the input lock of the main clip"},
      {"logged",
       {{ArgKind::Text, "a log line"}},
       1,
       false,
       "logged LINE: 1 when the game wrote that developer log line"},
      {"browser", {}, 1, false, "browser: the addresses opened in the browser, comma separated"},
      {"banner", {}, 1, false, "banner: 1 while a banner is shown"},
      {"playing", {name}, 1, false, "playing NAME: 1 while that sound plays"},
      {"exited", {}, 1, false, "exited: 1 once the app asked to exit"},
  };
  return v;
}

}  // namespace platform::replay
