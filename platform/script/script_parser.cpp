/*
 * Turns replay script text into a Script or a list of error messages, without running anything.
 * Each line is split into words that remember their byte positions, so values and Text arguments
 * can be cut from the raw line with their inner spaces intact. The words repeat, end and expect
 * are handled here; other commands are checked against the vocabulary. Errors gather in one
 * LineParser while parsing goes on to the last line, and the script is handed back only when there
 * are none.
 */
#include "platform/script/script_parser.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Limits the messages returned, not the errors collected: sorting comes first, so the fifty kept
// are those with the lowest line numbers.
constexpr size_t kMaxErrors = 50;

// In `wait 500` the second word has begin 5 and end 8: end is one past the last byte.
struct Word {
  std::string text;
  size_t begin = 0, end = 0;  // byte positions in the line
};

std::vector<Word> splitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing spaces bring i to the end with no word left; without this check an empty word would
    // be added.
    if (i >= line.size()) break;
    size_t b = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    words.push_back({line.substr(b, i - b), b, i});
  }
  return words;
}

std::string trim(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return std::string(s.substr(b, e - b));
}

// The part of the summary before the colon: "wait MS".
std::string usageOf(const Signature& sig) {
  size_t colon = sig.summary.find(':');
  return colon == std::string::npos ? sig.name : sig.summary.substr(0, colon);
}

class LineParser {
 public:
  LineParser(const Vocabulary& v, std::string file) : vocabulary_(v), file_(std::move(file)) {}

  void error(int line, const std::string& message) { found.push_back({line, message}); }

  // In line order (an unclosed repeat is found only at the end), at most kMaxErrors of them.
  std::vector<std::string> messages() {
    // Stable, so several errors on one line keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (size_t i = 0; i < found.size() && i < kMaxErrors; ++i)
      out.push_back(file_ + ":" + std::to_string(found[i].first) + ": " + found[i].second);
    return out;
  }

  // Checks words[first, last) against a signature; a Text argument takes the raw rest of the
  // line up to `rawEnd`. Returns false (after reporting) when they do not fit.
  bool bindArgs(int line, const std::string& what, const Signature& sig, const std::string& raw,
                const std::vector<Word>& words, size_t first, size_t last, size_t rawEnd,
                std::vector<std::string>& out) {
    size_t given = last - first;
    size_t fixed = sig.args.size();
    bool textLast = fixed > 0 && sig.args.back().kind == ArgKind::Text;
    // A Text argument needs at least one word of its own. With repeatsLast the last argument is
    // already counted in `fixed`: two arguments with minRepeats 3 need 2 - 1 + 3 = 4 words or
    // more.
    bool fits = textLast ? given >= fixed
                         : (sig.repeatsLast ? given >= fixed - 1 + size_t(sig.minRepeats) : given == fixed);
    if (!fits) {
      error(line, "wrong number of words after " + what + " '" + sig.name + "' (write: " + usageOf(sig) + ")");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < given; ++i) {
      // Words beyond the listed arguments are checked against the last one: with two arguments,
      // words 0, 1, 2, 3 use arguments 0, 1, 1, 1.
      size_t a = std::min(i, fixed - 1);
      const Arg& arg = sig.args[a];
      if (arg.kind == ArgKind::Text) {
        // Cut from the raw line rather than joined from words, so runs of spaces inside the text
        // survive. It swallows all remaining words, hence the break.
        out.push_back(trim(std::string_view(raw).substr(words[first + i].begin, rawEnd - words[first + i].begin)));
        break;
      }
      // A bad word does not end the loop, so one line can report several bad arguments.
      if (auto bad = checkArg(arg, words[first + i].text)) {
        error(line, "'" + sig.name + "': " + *bad);
        ok = false;
      }
      out.push_back(words[first + i].text);
    }
    return ok;
  }

  // QUERY ARGS (==|!=) VALUE, from words[first] on.
  bool parseCondition(int line, const std::string& raw, const std::vector<Word>& words, size_t first,
                      Condition& out) {
    // The first operator splits the line; a later one belongs to the value. `expect q a == b == c`
    // asks q with argument a and expects `b == c`.
    size_t op = first;
    while (op < words.size() && words[op].text != "==" && words[op].text != "!=") ++op;
    if (op == words.size() || op == first) {
      error(line, "expected QUERY == VALUE");
      return false;
    }
    out.query = words[first].text;
    out.equal = words[op].text == "==";
    // Nothing after the operator is allowed and gives an empty value to compare with.
    out.value = trim(std::string_view(raw).substr(words[op].end));
    const Signature* sig = vocabulary_.query(out.query);
    if (!sig) {
      error(line, "unknown query '" + out.query + "'");
      return false;
    }
    // The raw text ends where the operator begins, so a Text argument of the query cannot run into
    // the comparison.
    return bindArgs(line, "query", *sig, raw, words, first + 1, op, words[op].begin, out.args);
  }

  const Vocabulary& vocabulary_;
  std::string file_;
  std::vector<std::pair<int, std::string>> found;
};

}  // namespace

// Blocks are built from the inside out: a repeat stays on the openRepeats stack while its body
// fills, and its `end` moves it into the list around it.
ScriptParse parseScript(std::string_view text, const std::string& file, const Vocabulary& vocabulary) {
  // A UTF-8 byte order mark would otherwise stick to the first word and make it unknown.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  LineParser p(vocabulary, file);
  Script script;
  script.file = file;
  // Open blocks: the command list being filled and, for a repeat, the repeat itself.
  std::vector<Command> openRepeats;
  // Looked up afresh at each use, because growing openRepeats can move the repeats and leave a
  // kept reference dangling.
  auto currentList = [&]() -> std::vector<Command>& {
    return openRepeats.empty() ? script.commands : openRepeats.back().body;
  };

  int lineNo = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string raw(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
    // Going one past the size ends the loop after the last line. "a\n" gives two lines, "a" and an
    // empty one, which is skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<Word> words = splitWords(raw);
    // Skipped lines have already been counted, so messages keep the file's own numbering. A #
    // starts a comment only as the first character of the first word.
    if (words.empty() || words[0].text[0] == '#') continue;

    Command cmd;
    cmd.line = lineNo;
    cmd.name = words[0].text;
    cmd.text = trim(raw);
    if (cmd.name == "end") {
      // Reported, yet the block is still closed, so the lines after it do not raise false errors
      // about nesting.
      if (words.size() > 1) p.error(lineNo, "'end' takes no words after it");
      if (openRepeats.empty()) {
        p.error(lineNo, "'end' without a 'repeat' to close");
        continue;
      }
      Command done = std::move(openRepeats.back());
      // Popped before currentList() is asked, so that it names the surrounding list and not the
      // body of the repeat being closed.
      openRepeats.pop_back();
      currentList().push_back(std::move(done));
      continue;
    }
    if (cmd.name == "repeat") {
      // repeat N until QUERY == VALUE
      bool ok = true;
      if (words.size() < 4 || words[2].text != "until") {
        p.error(lineNo, "expected: repeat N until QUERY == VALUE");
        ok = false;
      } else {
        if (auto bad = checkArg({ArgKind::Count, "a number of rounds"}, words[1].text)) {
          p.error(lineNo, "'repeat': " + *bad);
          ok = false;
        }
        cmd.args.push_back(words[1].text);
        // The condition is parsed even when the count was bad, so both mistakes show up in one
        // pass.
        ok = p.parseCondition(lineNo, raw, words, 3, cmd.condition) && ok;
      }
      (void)ok;  // a bad repeat still opens a block, so that its `end` does not count as stray
      openRepeats.push_back(std::move(cmd));
      continue;
    }
    if (cmd.name == "expect") {
      if (words.size() < 2) {
        p.error(lineNo, "expected: expect QUERY == VALUE");
        continue;
      }
      if (p.parseCondition(lineNo, raw, words, 1, cmd.condition)) currentList().push_back(std::move(cmd));
      continue;
    }
    const Signature* sig = vocabulary.command(cmd.name);
    if (!sig) {
      p.error(lineNo, "unknown command '" + cmd.name + "'");
      continue;
    }
    if (p.bindArgs(lineNo, "command", *sig, raw, words, 1, words.size(), raw.size(), cmd.args))
      currentList().push_back(std::move(cmd));
  }
  // What is left on the stack was never closed; each repeat is reported at the line that opened
  // it.
  for (const auto& open : openRepeats) p.error(open.line, "'repeat' is never closed by an 'end'");

  ScriptParse result;
  result.errors = p.messages();
  if (result.errors.empty()) result.script = std::move(script);
  return result;
}

ScriptParse parseScriptFile(const std::string& path, const Vocabulary& vocabulary) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptParse r;
    // Reported in the same list as syntax errors, but without a line number.
    r.errors.push_back(path + ": cannot read the script: " + std::strerror(errno));
    return r;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parseScript(text.str(), path, vocabulary);
}

}  // namespace platform
