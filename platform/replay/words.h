#pragma once
// The words a replay may use: every command and query with the shape of its arguments, and the
// tables that bind each word to what it does. The parser checks each line against the shapes, so
// a misspelt word or a bad number stops the replay before anything runs; the runner and a host
// dispatch through the same rows, so a word cannot be listed without a handler or the other way.
#include <functional>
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

struct StepResult {
  bool ok = true;
  std::string message;  // why it failed (the driver adds the file and line)
  static StepResult success() { return {}; }
  static StepResult failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

struct QueryResult {
  bool ok = true;
  std::string value;  // written plainly (see plain_value.h)
  std::string error;  // when the query cannot be answered (no such clip, out of range)
  static QueryResult answer(std::string v) { return {true, std::move(v), {}}; }
  static QueryResult failure(std::string why) { return {false, {}, std::move(why)}; }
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

// Words bound to their handlers. A command's handler works on `CommandContext`, a query's on
// `QueryContext`; both get the line's arguments as the parser checked them.
template <class CommandContext, class QueryContext = CommandContext>
struct WordTable {
  using Args = std::vector<std::string>;
  struct CommandRow {
    Signature signature;
    std::function<StepResult(CommandContext&, const Args&)> run;
    bool afterExit = false;  // may still run once the app has exited
  };
  struct QueryRow {
    Signature signature;
    std::function<QueryResult(QueryContext&, const Args&)> ask;
  };
  std::vector<CommandRow> commands;
  std::vector<QueryRow> queries;

  const CommandRow* command(const std::string& name) const { return find(commands, name); }
  const QueryRow* query(const std::string& name) const { return find(queries, name); }
  Vocabulary vocabulary() const {
    Vocabulary v;
    for (const auto& row : commands) v.commands.push_back(row.signature);
    for (const auto& row : queries) v.queries.push_back(row.signature);
    return v;
  }

 private:
  template <class Row>
  static const Row* find(const std::vector<Row>& rows, const std::string& name) {
    for (const auto& row : rows)
      if (row.signature.name == name) return &row;
    return nullptr;
  }
};

// The commands and queries the driver itself understands (no game words): the signatures of
// the driver's table.
Vocabulary driverVocabulary();

// Checks one argument; returns what is wrong with it, or nothing.
std::optional<std::string> checkArg(const Arg& arg, const std::string& word);
// Checks the syntax of a clip path; returns what is wrong, or nothing.
std::optional<std::string> checkPathSyntax(const std::string& path);

}  // namespace platform::replay
