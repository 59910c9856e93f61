#pragma once
// Reads the words of one statement in order. The first problem sticks: later reads return
// neutral values and do nothing, so a statement reads all its parts and checks failed() once
// before it changes anything.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/artwork_tokens.h"

namespace platform::artwork {

struct Span {
  int first = 1, last = 1;
};

class Cursor {
 public:
  explicit Cursor(const std::vector<Token>& tokens, size_t start = 1) : tokens_(tokens), at_(start) {}

  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  bool atEnd() const { return failed() || at_ >= tokens_.size(); }
  // The next token, or nullptr at the end (or after a failure).
  const Token* peek() const { return atEnd() ? nullptr : &tokens_[at_]; }
  bool nextIsNumber() const;
  bool nextIsText() const { return peek() && peek()->quoted; }

  std::string word(std::string_view what);  // an unquoted word
  std::string name(std::string_view what, bool allowDots = false);
  std::string text(std::string_view what);  // a quoted text
  double number(std::string_view what, double lo, double hi);
  double positive(std::string_view what, double hi);  // more than 0, at most hi
  int integer(std::string_view what, int lo, int hi);
  Color color(std::string_view what);
  // Lets frames be written as the names of these labels too (`stop a1 a3`, `key a2 ...`).
  void useLabels(const std::vector<Label>& labels) { labels_ = &labels; }
  // A frame of a symbol with frames 1..frameCount.
  int frame(std::string_view what, int frameCount);
  // `N`, `N-M` or `*` within 1..frameCount; with labels in use also `a2`, `a2-a4`, `a2-15`.
  Span span(int frameCount);
  // The next option keyword; fails when it was already given in this statement.
  std::string option();
  bool gave(const std::string& option) const { return seenOptions_.count(option) > 0; }
  // Fails when words are left over.
  void expectEnd(std::string_view statement);

 private:
  const Token* take(std::string_view what);
  // One frame written as a number or a known label; nullopt after failing or when unreadable.
  std::optional<int> frameValue(const std::string& w);
  const std::vector<Token>& tokens_;
  size_t at_;
  std::string error_;
  std::set<std::string> seenOptions_;
  const std::vector<Label>* labels_ = nullptr;
};

// A number for a message: integral values without a fraction.
std::string showNumber(double v);

}  // namespace platform::artwork
