// Any replay-script text, with the files it includes: it parses whole or reports faults, each one
// line naming its file and line, and nothing crashes or runs away.
//
// The input is the main script, optionally followed by included files, each starting at a line
// "==== NAME"; `include NAME` finds them (anything else cannot be read).
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/replay/parser.h"
#if __has_include("app/game_queries.h")
#include "app/game_queries.h"
#define TR_FUZZ_GAME_WORDS 1
#endif

namespace {

const platform::replay::Vocabulary& words() {
  static const platform::replay::Vocabulary v = [] {
    platform::replay::Vocabulary all = platform::replay::driverVocabulary();
#ifdef TR_FUZZ_GAME_WORDS
    all.add(app::gameVocabulary());
#endif
    return all;
  }();
  return v;
}

// A fault reads "FILE:LINE: message", on one line.
bool wellFormed(const std::string& e) {
  if (e.find('\n') != std::string::npos) return false;
  size_t sep = e.find(": ");
  while (sep != std::string::npos) {
    size_t colon = e.rfind(':', sep - 1);
    if (colon != std::string::npos && colon + 1 < sep) {
      bool digits = true;
      for (size_t i = colon + 1; i < sep; ++i) digits = digits && e[i] >= '0' && e[i] <= '9';
      if (digits && colon > 0) return true;
    }
    sep = e.find(": ", sep + 1);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> files;
  std::string_view main = input;
  const std::string_view mark = "\n==== ";
  if (size_t at = input.find(mark); at != std::string_view::npos) {
    main = input.substr(0, at + 1);
    std::string_view rest = input.substr(at + 1);
    while (!rest.empty()) {
      size_t eol = rest.find('\n');
      std::string name(rest.substr(5, eol == std::string_view::npos ? std::string_view::npos : eol - 5));
      rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
      size_t next = rest.find(mark);
      std::string_view body = rest.substr(0, next == std::string_view::npos ? rest.size() : next + 1);
      files[name] = std::string(body);
      rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
  }
  platform::replay::IncludeReader reader = [&files](const std::string& path, std::string& text, std::string& why) {
    auto it = files.find(path);
    if (it == files.end()) {
      why = "no such file";
      return false;
    }
    text = it->second;
    return true;
  };

  platform::replay::ParseResult r = platform::replay::parseReplay(main, "fuzz.replay", words(), reader);
  if (r.ok() != r.errors.empty()) std::abort();
  if (r.errors.size() > 50) std::abort();
  for (const std::string& e : r.errors) {
    if (!wellFormed(e)) std::abort();
  }
  return 0;
}
