#pragma once
// Reads a replay script. Strict: every line is checked against the vocabulary before anything
// runs, and each fault is reported as "FILE:LINE: message".
//
// Lines: one command a line, words separated by blanks, indentation free. Blank lines and lines
// whose first word starts with `#` are comments. `repeat N until QUERY == VALUE` opens a block
// that `end` closes; `expect QUERY == VALUE` checks a query. VALUE is the rest of the line, so it
// may hold blanks or be empty. `include FILE` reads the commands of another file in its place
// (FILE relative to the including file's folder); their faults name that file. A script reads
// at most 100000 lines in all, each included file counted every time it is read.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay/replay.h"
#include "platform/replay/words.h"

namespace platform::replay {

struct ParseResult {
  std::optional<Replay> script;     // set only when there are no errors
  std::vector<std::string> errors;  // "FILE:LINE: message", in line order (at most 50)
  bool ok() const { return script.has_value(); }
};

// Reads the text of an included file into `text`; false with the reason in `why` when it cannot.
using IncludeReader = std::function<bool(const std::string& path, std::string& text, std::string& why)>;

// Without an include reader, an `include` line is an error.
ParseResult parseReplay(std::string_view text, const std::string& file, const Vocabulary& vocabulary,
                        const IncludeReader& include = {});
// The largest replay file read.
inline constexpr size_t kMaxReplayBytes = 16 * 1024 * 1024;

// The include reader of the file system: regular files only, at most kMaxReplayBytes.
bool readReplayText(const std::string& path, std::string& text, std::string& why);

// Reads and parses a script file; a file that cannot be read gives one error naming it.
ParseResult parseReplayFile(const std::string& path, const Vocabulary& vocabulary);

}  // namespace platform::replay
