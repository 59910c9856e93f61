#pragma once
// The lexical layer of the artwork text: one line into words and quoted texts, and the strict
// readers of numbers and colours that every statement shares.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/symbol.h"

namespace platform::artwork {

struct Token {
  std::string text;
  bool quoted = false;  // came from "..." (escapes already resolved)
};

struct TokenizedLine {
  std::vector<Token> tokens;
  std::string error;  // non-empty when the line could not be split (e.g. an open quote)
};

// Splits one line. A `#` that starts a word and is followed by a blank or the line's end begins
// a comment; `#` followed by anything else is a word (so colours like #FF8800 stay words).
TokenizedLine tokenizeLine(std::string_view line);

// Strict readers: they accept only the plain forms a person writes by hand, so that a typo is
// reported instead of read as something else. None of them throws.
std::optional<double> parseNumber(std::string_view s);    // -12, 3.5, 0.25; no exponents, no hex
std::optional<int> parseInteger(std::string_view s);      // digits only, at most 9 of them
std::optional<Color> parseColor(std::string_view s);      // #RRGGBB or #RRGGBBAA
bool isName(std::string_view s, bool allowDots = false);  // [A-Za-z_][A-Za-z0-9_]*, at most 64

// A word as it should appear inside a message: quoted, control bytes escaped, long words cut.
std::string quote(std::string_view word);

}  // namespace platform::artwork
