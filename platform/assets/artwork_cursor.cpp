/*
 * Reads a statement's tokens from left to right and turns them into checked values. The readers
 * fetch their token through take, which hands out nothing once a failure is recorded. After that
 * they return a harmless default and add no message, so a caller can read several values in a row
 * and test failed() afterwards. Frames and spans may also be given as labels, which frameValue
 * looks up.
 */
#include "platform/assets/artwork_cursor.h"

#include <cmath>
#include <cstdio>

namespace platform::artwork {

std::string showNumber(double v) {
  // The finite and size tests come first because casting an infinite or huge double to long long
  // is undefined. Other values get six significant digits: 2.5 stays "2.5", 1234567.5 becomes
  // "1.23457e+06".
  if (std::isfinite(v) && std::fabs(v) < 1e15 && v == std::floor(v)) return std::to_string((long long)v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

namespace {
std::string range(double lo, double hi) { return showNumber(lo) + " and " + showNumber(hi); }
// A word read by `parse` (a `kind` of number) within lo..hi; 0 after a failure.
template <class T, class Parse>
T inRange(Cursor& c, std::string_view what, T lo, T hi, Parse parse, const char* kind) {
  std::string w = c.word(what);
  if (c.failed()) return 0;
  std::optional<T> v = parse(w);
  if (!v) {
    c.fail("bad " + std::string(kind) + " " + quote(w) + " for " + std::string(what));
    return 0;
  }
  // Both ends are allowed. With 1 to 10, the word 10 passes and 12 fails with "must be between 1
  // and 10, not 12".
  if (*v < lo || *v > hi) {
    c.fail(std::string(what) + " must be between " + range(lo, hi) + ", not " + w);
    return 0;
  }
  return *v;
}
std::string frames(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}
}  // namespace

const Token* Cursor::take(std::string_view what) {
  if (failed()) return nullptr;
  if (at_ >= tokens_.size()) {
    fail("missing " + std::string(what));
    return nullptr;
  }
  // The position moves only when a token is really handed out.
  return &tokens_[at_++];
}

// Looks ahead without consuming, so a caller can choose what to read next. A quoted "3" is text,
// not a number.
bool Cursor::nextIsNumber() const {
  const Token* t = peek();
  return t && !t->quoted && parseNumber(t->text).has_value();
}

std::string Cursor::word(std::string_view what) {
  const Token* t = take(what);
  if (!t) return {};
  if (t->quoted) {
    fail("expected " + std::string(what) + ", found a quoted text");
    return {};
  }
  return t->text;
}

std::string Cursor::name(std::string_view what, bool allowDots) {
  std::string w = word(what);
  if (failed()) return {};
  if (!isName(w, allowDots)) {
    fail("bad " + std::string(what) + " " + quote(w) + " (letters, digits and _" +
         (allowDots ? std::string(" and .") : std::string()) + ", not starting with a digit)");
    return {};
  }
  return w;
}

std::string Cursor::text(std::string_view what) {
  const Token* t = take(what);
  if (!t) return {};
  if (!t->quoted) {
    fail("expected " + std::string(what) + " in quotes, found " + quote(t->text));
    return {};
  }
  return t->text;
}

double Cursor::number(std::string_view what, double lo, double hi) {
  return inRange(*this, what, lo, hi, parseNumber, "number");
}

double Cursor::positive(std::string_view what, double hi) {
  std::string w = word(what);
  // Failures return 1 rather than 0, so even the default keeps the promise of a value above 0.
  if (failed()) return 1;
  auto v = parseNumber(w);
  if (!v) {
    fail("bad number " + quote(w) + " for " + std::string(what));
    return 1;
  }
  // Written as a negation so that NaN, which compares false with everything, is refused too.
  if (!(*v > 0) || *v > hi) {
    fail(std::string(what) + " must be more than 0 and at most " + showNumber(hi) + ", not " + w);
    return 1;
  }
  return *v;
}

int Cursor::integer(std::string_view what, int lo, int hi) {
  return inRange(*this, what, lo, hi, parseInteger, "whole number");
}

Color Cursor::color(std::string_view what) {
  std::string w = word(what);
  if (failed()) return {};
  auto c = parseColor(w);
  if (!c) {
    fail("bad colour " + quote(w) + " for " + std::string(what) + " (use #RRGGBB or #RRGGBBAA)");
    return {};
  }
  return *c;
}

// An unknown label records its own failure. A word that cannot be a label, or a cursor without
// labels, gives nullopt with no message, so callers test failed() first and then word the error
// themselves.
std::optional<int> Cursor::frameValue(const std::string& w) {
  if (auto v = parseInteger(w)) return v;
  if (!labels_ || !isName(w)) return std::nullopt;
  for (const Label& l : *labels_)
    if (l.name == w) return l.frame;
  fail("unknown label " + quote(w) + " (a label must be declared above where it is used)");
  return std::nullopt;
}

int Cursor::frame(std::string_view what, int frameCount) {
  std::string w = word(what);
  if (failed()) return 1;
  auto v = frameValue(w);
  if (failed()) return 1;
  // Frames count from 1, which is also the default after a failure.
  if (!v || *v < 1) {
    fail("bad frame number " + quote(w) + " for " + std::string(what));
    return 1;
  }
  if (*v > frameCount) {
    fail(std::string(what) + " " + w + " is outside the symbol's frames " + frames(1, frameCount));
    return 1;
  }
  return *v;
}

Span Cursor::span(int frameCount) {
  std::string w = word("frame span");
  if (failed()) return {};
  if (w == "*") return {1, frameCount};
  // Splits at the first dash. "3" gives 3 to 3, "3-10" gives 3 to 10, and "a2-a4" looks up each
  // label separately.
  size_t dash = w.find('-');
  auto first = frameValue(dash == std::string::npos ? w : w.substr(0, dash));
  if (failed()) return {};
  auto last = dash == std::string::npos ? first : frameValue(w.substr(dash + 1));
  if (failed()) return {};
  if (!first || !last || *first < 1) {
    fail("bad frame span " + quote(w) + (labels_ ? " (use 3, 3-10, a2, a2-a4 or *)" : " (use 3, 3-10 or *)"));
    return {};
  }
  if (*last < *first) {
    fail("frame span " + w + " ends before it starts");
    return {};
  }
  // The first frame is already known to be no later than the last, so checking the last one covers
  // both.
  if (*last > frameCount) {
    fail((dash == std::string::npos ? "frame " + w + " is" : "frames " + w + " are") + " outside the symbol's frames " +
         frames(1, frameCount));
    return {};
  }
  return {*first, *last};
}

std::string Cursor::option() {
  std::string w = word("option");
  if (failed()) return {};
  // insert reports false for a word already in the set, so an option can appear once in the
  // cursor's life.
  if (!seenOptions_.insert(w).second) {
    fail(quote(w) + " is given twice");
    return {};
  }
  return w;
}

void Cursor::expectEnd(std::string_view statement) {
  // Stays silent after an earlier failure: the leftover words are then only a consequence of it.
  if (failed() || at_ >= tokens_.size()) return;
  const Token& t = tokens_[at_];
  fail(std::string(t.quoted ? "unexpected text " : "unexpected word ") + quote(t.text) + " at the end of " +
       std::string(statement));
}

}  // namespace platform::artwork
