#pragma once
// The words a replay script may use: every command and query with the shape of its arguments.
// The parser checks each line against these, so a misspelt word or a bad number stops the script
// before anything runs. The driver's own words are listed here; a host adds the game's.
#include <optional>
#include <string>
#include <vector>

namespace platform::replay {

enum class ArgKind {
  Path,     // a clip path: `a/b/c` from the main clip, or `//a/b`
  Count,    // a whole number of 1 or more
  Integer,  // a whole number of 0 or more
  Millis,   // a duration in milliseconds: a number of 0 or more, fractions allowed
  Word,     // any single word
  Choice,   // one of `choices`
  Text,     // the rest of the line (one or more words), kept as one argument
  PngFile,  // a file name ending in .png
};

struct Arg {
  ArgKind kind;
  std::string name;  // for messages: "a number of milliseconds", "a clip path"
  std::vector<std::string> choices = {};
};

// One command or query: its name, its arguments in order, and whether the last one may repeat.
struct Signature {
  std::string name;
  std::vector<Arg> args = {};
  int minRepeats = 1;  // with `repeatsLast`: how many of the last argument at least
  bool repeatsLast = false;
  std::string summary = {};  // one line for the usage text
};

struct Vocabulary {
  std::vector<Signature> commands;
  std::vector<Signature> queries;
  const Signature* command(const std::string& name) const;
  const Signature* query(const std::string& name) const;
  void add(const Vocabulary& more);
};

// The commands and queries the driver itself understands (no game words).
Vocabulary driverVocabulary();

// Checks one argument; returns what is wrong with it, or nothing.
std::optional<std::string> checkArg(const Arg& arg, const std::string& word);
// Checks the syntax of a clip path; returns what is wrong, or nothing.
std::optional<std::string> checkPathSyntax(const std::string& path);

}  // namespace platform::replay
