/*
 * Finds commands and queries by name, merges one vocabulary into another, and checks argument
 * words against their kind. Each check returns nothing for a good word and otherwise the message
 * to show. Only the text is judged: a path that passes may still lead to no clip.
 */
#include "platform/replay/words.h"

#include <algorithm>
#include <cctype>

#include "platform/assets/artwork_tokens.h"

namespace platform::replay {

// The pointer leads into the vector, so a later `add` can leave it dangling.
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

// `more` must be a different object, because the lists change while it is being read.
void Vocabulary::add(const Vocabulary& more) {
  // A later word of the same name replaces the earlier one, so a host can refine a driver word.
  for (const auto& s : more.commands) {
    // Lookup takes the first match, so without this erase the old word would still win.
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

using artwork::quote;

bool allDigits(const std::string& w) {
  // `all_of` is true for an empty string, hence the first test; `isdigit` needs an unsigned value.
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
      // "12.5" splits into "12" and "5". "1.", ".5" and "1.2.3" all fail the digit test below.
      intPart = w.substr(0, dot);
      fracPart = w.substr(dot + 1);
      fraction = true;
    }
  }
  bool ok = allDigits(intPart) && (!fraction || allDigits(fracPart));
  if (!ok) return "expected " + arg.name + ", got " + quote(w);
  // Leading zeros count towards the length; digits after the point do not.
  if (intPart.size() > kMaxDigits) return quote(w) + " is too large for " + arg.name;
  // The checks above leave one to nine digits, so `stoll` cannot throw. Zero is refused for a
  // Count only.
  if (arg.kind == ArgKind::Count && std::stoll(intPart) < 1)
    return "expected " + arg.name + " of 1 or more, got " + quote(w);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkPathSyntax(const std::string& path) {
  if (path.empty()) return std::string("empty clip path");
  std::string rest = path;
  // After a leading "//" is dropped, "//a/b" is checked as "a/b", while "/a" fails on its empty
  // first step.
  if (rest.rfind("//", 0) == 0) rest = rest.substr(2);
  if (rest.empty()) return "clip path " + quote(path) + " names no clip";
  size_t start = 0;
  for (;;) {
    size_t slash = rest.find('/', start);
    std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty()) return "clip path " + quote(path) + " has an empty step";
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
        return "expected " + list + ", got " + quote(word);
      }
    case ArgKind::PngFile:
      // The length test demands a name before ".png" and keeps `size() - 4` from wrapping.
      if (word.size() > 4 && word.compare(word.size() - 4, 4, ".png") == 0) return std::nullopt;
      return "expected " + arg.name + ", got " + quote(word);
    case ArgKind::Word:
    case ArgKind::Text:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform::replay
