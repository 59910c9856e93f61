#pragma once
// A replay script once parsed: a list of commands, each with the line it came from, so that a
// failure can name the place. Nothing in here knows the game; the game's own commands and queries
// arrive as names that a Host declared.
#include <string>
#include <vector>

namespace platform::replay {

// `QUERY ARGS == VALUE` (or `!=`), as written after `expect` and `repeat N until`.
struct Condition {
  std::string query;
  std::vector<std::string> args;
  bool equal = true;  // `==`; false for `!=`
  std::string value;  // the rest of the line after the operator, trimmed (may be empty)
};

struct Command {
  // A `repeat` block and an `expect` line have shapes of their own; every other line is a word of
  // the driver or of the host.
  enum class Form { Word, Repeat, Expect };
  Form form = Form::Word;
  std::string file;  // the file the line is in (an included file's own name)
  int line = 0;
  std::string text;               // the line as written, trimmed, for messages and traces
  std::string name;               // `tap`, `wait`, `repeat`, ... or a host's own command
  std::vector<std::string> args;  // as written; already checked against the command's signature
  Condition condition;            // `expect` and `repeat`
  std::vector<Command> body;      // `repeat`: the lines up to its `end`
};

struct Replay {
  std::string file;  // as it should appear in messages
  std::vector<Command> commands;
};

}  // namespace platform::replay
