#include "platform/replay/parser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/assets/artwork_tokens.h"

namespace platform::replay {

namespace {

using artwork::quote;

constexpr size_t kMaxErrors = 50;

struct Word {
  std::string text;
  size_t begin = 0, end = 0;  // byte positions in the line
};

std::vector<Word> splitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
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
  explicit LineParser(const Vocabulary& v) : vocabulary_(v) {}

  void error(const std::string& file, int line, const std::string& message) {
    found.push_back({order_++, file, line, message});
  }

  // In reading order, except that the faults of one file come in line order (an unclosed repeat
  // is found only at the file's end); at most kMaxErrors of them.
  std::vector<std::string> messages() {
    std::stable_sort(found.begin(), found.end(), [](const Fault& a, const Fault& b) {
      return a.file == b.file ? a.line < b.line : a.order < b.order;
    });
    std::vector<std::string> out;
    for (size_t i = 0; i < found.size() && i < kMaxErrors; ++i)
      out.push_back(found[i].file + ":" + std::to_string(found[i].line) + ": " + found[i].message);
    return out;
  }

  // Checks words[first, last) against a signature; a Text argument takes the raw rest of the
  // line up to `rawEnd`. Returns false (after reporting) when they do not fit.
  bool bindArgs(const std::string& file, int line, const std::string& what, const Signature& sig,
                const std::string& raw, const std::vector<Word>& words, size_t first, size_t last, size_t rawEnd,
                std::vector<std::string>& out) {
    size_t given = last - first;
    size_t fixed = sig.args.size();
    bool textLast = fixed > 0 && sig.args.back().kind == ArgKind::Text;
    bool fits =
        textLast ? given >= fixed : (sig.repeatsLast ? given >= fixed - 1 + size_t(sig.minRepeats) : given == fixed);
    if (!fits) {
      error(file, line, "wrong number of words after " + what + " '" + sig.name + "' (write: " + usageOf(sig) + ")");
      return false;
    }
    bool ok = true;
    for (size_t i = 0; i < given; ++i) {
      size_t a = std::min(i, fixed - 1);
      const Arg& arg = sig.args[a];
      if (arg.kind == ArgKind::Text) {
        out.push_back(trim(std::string_view(raw).substr(words[first + i].begin, rawEnd - words[first + i].begin)));
        break;
      }
      if (auto bad = checkArg(arg, words[first + i].text)) {
        error(file, line, "'" + sig.name + "': " + *bad);
        ok = false;
      }
      out.push_back(words[first + i].text);
    }
    return ok;
  }

  // QUERY ARGS (==|!=) VALUE, from words[first] on.
  bool parseCondition(const std::string& file, int line, const std::string& raw, const std::vector<Word>& words,
                      size_t first, Condition& out) {
    size_t op = first;
    while (op < words.size() && words[op].text != "==" && words[op].text != "!=") ++op;
    if (op == words.size() || op == first) {
      error(file, line, "expected QUERY == VALUE");
      return false;
    }
    out.query = words[first].text;
    out.equal = words[op].text == "==";
    out.value = trim(std::string_view(raw).substr(words[op].end));
    const Signature* sig = vocabulary_.query(out.query);
    if (!sig) {
      error(file, line, "unknown query " + quote(out.query));
      return false;
    }
    return bindArgs(file, line, "query", *sig, raw, words, first + 1, op, words[op].begin, out.args);
  }

  const Vocabulary& vocabulary_;
  struct Fault {
    int order;
    std::string file;
    int line;
    std::string message;
  };
  std::vector<Fault> found;
  int order_ = 0;
};

// Reads one file's lines into commands. Blocks (repeat ... end) close within the file that opens
// them; `include FILE` reads another file in place, relative to the including file's folder.
class FileReader {
 public:
  FileReader(LineParser& p, const Vocabulary& v, const IncludeReader& include)
      : p_(p), vocabulary_(v), include_(include) {}

  std::vector<Command> read(std::string_view text, const std::string& file) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    reading_.push_back(file);
    std::vector<Command> top;
    std::vector<Command> openRepeats;
    int tooDeep = 0;  // repeats opened past the nesting limit: they only pair with their `end`
    auto currentList = [&]() -> std::vector<Command>& { return openRepeats.empty() ? top : openRepeats.back().body; };
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size() && !tooLong_) {
      size_t nl = text.find('\n', pos);
      std::string raw(text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos));
      pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
      ++lineNo;
      // A file included many times over, by files that are themselves included many times,
      // grows without bound for a few lines of text; such a script is refused, not read.
      if (++linesRead_ > kMaxLines) {
        tooLong_ = true;
        p_.error(file, lineNo,
                 "the script with its includes is longer than " + std::to_string(kMaxLines) +
                     " lines (is a file included too often?)");
        break;
      }
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      std::vector<Word> words = splitWords(raw);
      if (words.empty() || words[0].text[0] == '#') continue;

      Command cmd;
      cmd.file = file;
      cmd.line = lineNo;
      cmd.name = words[0].text;
      cmd.text = trim(raw);
      auto error = [&](const std::string& m) { p_.error(file, lineNo, m); };
      if (cmd.name == "end") {
        if (words.size() > 1) error("'end' takes no words after it");
        if (tooDeep > 0) {
          --tooDeep;
          continue;
        }
        if (openRepeats.empty()) {
          error("'end' without a 'repeat' to close");
          continue;
        }
        Command done = std::move(openRepeats.back());
        openRepeats.pop_back();
        currentList().push_back(std::move(done));
        continue;
      }
      if (cmd.name == "repeat") {
        cmd.form = Command::Form::Repeat;
        // The runner plays a block inside a block by recursion; the limit keeps that far from
        // the end of the stack, and no real replay comes near it.
        if (openRepeats.size() >= kMaxRepeatDepth) {
          if (tooDeep++ == 0)
            error("'repeat' blocks nest deeper than " + std::to_string(kMaxRepeatDepth) + " (one inside another)");
          continue;
        }
        // repeat N until QUERY == VALUE. A bad repeat still opens a block, so that its `end`
        // does not count as stray.
        if (words.size() < 4 || words[2].text != "until") {
          error("expected: repeat N until QUERY == VALUE");
        } else {
          if (auto bad = checkArg({ArgKind::Count, "a number of rounds"}, words[1].text)) error("'repeat': " + *bad);
          cmd.args.push_back(words[1].text);
          p_.parseCondition(file, lineNo, raw, words, 3, cmd.condition);
        }
        openRepeats.push_back(std::move(cmd));
        continue;
      }
      if (cmd.name == "expect") {
        cmd.form = Command::Form::Expect;
        if (words.size() < 2) {
          error("expected: expect QUERY == VALUE");
          continue;
        }
        if (p_.parseCondition(file, lineNo, raw, words, 1, cmd.condition)) currentList().push_back(std::move(cmd));
        continue;
      }
      if (cmd.name == "include") {
        if (words.size() != 2) {
          error("expected: include FILE");
          continue;
        }
        for (auto& c : includeFile(file, lineNo, words[1].text)) currentList().push_back(std::move(c));
        continue;
      }
      const Signature* sig = vocabulary_.command(cmd.name);
      if (!sig) {
        error("unknown command " + quote(cmd.name));
        continue;
      }
      if (p_.bindArgs(file, lineNo, "command", *sig, raw, words, 1, words.size(), raw.size(), cmd.args))
        currentList().push_back(std::move(cmd));
    }
    if (!tooLong_) {
      for (const auto& open : openRepeats) p_.error(file, open.line, "'repeat' is never closed by an 'end'");
    }
    reading_.pop_back();
    return top;
  }

 private:
  static constexpr size_t kMaxDepth = 16;
  static constexpr size_t kMaxRepeatDepth = 100;
  static constexpr size_t kMaxLines = 100000;

  std::vector<Command> includeFile(const std::string& from, int line, const std::string& name) {
    if (!include_) {
      p_.error(from, line, "'include' needs a script read from a file");
      return {};
    }
    std::filesystem::path base = std::filesystem::path(from).parent_path();
    std::string path = (base / name).lexically_normal().string();
    if (std::find(reading_.begin(), reading_.end(), path) != reading_.end()) {
      p_.error(from, line, quote(name) + " includes itself (through " + std::to_string(reading_.size()) + " files)");
      return {};
    }
    if (reading_.size() >= kMaxDepth) {
      p_.error(from, line, "includes nest deeper than " + std::to_string(kMaxDepth) + " files");
      return {};
    }
    std::string text, why;
    if (!include_(path, text, why)) {
      p_.error(from, line, "cannot include " + quote(name) + ": " + why);
      return {};
    }
    return read(text, path);
  }

  LineParser& p_;
  const Vocabulary& vocabulary_;
  const IncludeReader& include_;
  std::vector<std::string> reading_;  // the files being read, outermost first
  size_t linesRead_ = 0;              // over every file, each time it is read
  bool tooLong_ = false;
};

}  // namespace

ParseResult parseReplay(std::string_view text, const std::string& file, const Vocabulary& vocabulary,
                        const IncludeReader& include) {
  LineParser p(vocabulary);
  FileReader reader(p, vocabulary, include);
  Replay script;
  script.file = file;
  script.commands = reader.read(text, file);
  ParseResult result;
  result.errors = p.messages();
  if (result.errors.empty()) result.script = std::move(script);
  return result;
}

bool readReplayText(const std::string& path, std::string& text, std::string& why) {
  // Without O_NONBLOCK a FIFO would hold the open until a writer came; only regular files are
  // read, and only up to a size no replay comes near (100000 lines of a few words).
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok)
    why = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    why = "it is a folder, not a file", ok = false;
  else if (!S_ISREG(st.st_mode))
    why = "it is not a regular file", ok = false;
  text.clear();
  char buf[16384];
  while (ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text.size() + size_t(n) > kMaxReplayBytes) {
      why = "it is larger than " + std::to_string(kMaxReplayBytes / (1024 * 1024)) + " MB";
      ok = false;
    } else {
      text.append(buf, size_t(n));
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

ParseResult parseReplayFile(const std::string& path, const Vocabulary& vocabulary) {
  std::string text, why;
  if (!readReplayText(path, text, why)) {
    ParseResult r;
    r.errors.push_back(path + ": cannot read the script: " + why);
    return r;
  }
  return parseReplay(text, path, vocabulary, readReplayText);
}

}  // namespace platform::replay
