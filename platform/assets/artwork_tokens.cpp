/*
 * Splits a line of artwork text into words and quoted texts, and turns single words into numbers,
 * colours or checked names. Failure is reported by value: the tokenizer sets an error text and
 * returns at once with the tokens gathered so far, so callers must look at the error first, while
 * the readers return nullopt. Characters are classified by hand as ASCII, which keeps the locale
 * out of it.
 */
#include "platform/assets/artwork_tokens.h"

#include <cstdint>

namespace platform::artwork {

namespace {
// Counting the carriage return as blank keeps it out of the last word when a line ends in CR LF.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

TokenizedLine tokenizeLine(std::string_view line) {
  TokenizedLine out;
  size_t i = 0, n = line.size();
  while (i < n) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#' && (i + 1 == n || isBlank(line[i + 1]))) break;  // comment
    if (line[i] == '"') {
      Token t;
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character leaves the text unclosed, and the check after the
          // loop reports it.
          if (i + 1 >= n) break;
          char e = line[i + 1];
          if (e == '"' || e == '\\')
            t.text += e;
          else if (e == 'n')
            t.text += '\n';
          else {
            out.error = "unknown escape " + quote(std::string("\\") + e) + " in text (use \\\", \\\\ or \\n)";
            return out;
          }
          // Steps over both characters, so an escaped quote never reaches the closing test.
          i += 2;
          continue;
        }
        t.text += c;
        ++i;
      }
      if (!closed) {
        out.error = "text is not closed with \"";
        return out;
      }
      // Refuses "a"b instead of splitting it silently into two tokens.
      if (i < n && !isBlank(line[i])) {
        out.error = "a quoted text must be followed by a blank";
        return out;
      }
      out.tokens.push_back(std::move(t));
      continue;
    }
    size_t start = i;
    while (i < n && !isBlank(line[i])) {
      if (line[i] == '"') {
        out.error = "a quote must start a word: " + quote(line.substr(start, i - start + 1));
        return out;
      }
      ++i;
    }
    out.tokens.push_back({std::string(line.substr(start, i - start)), false});
  }
  return out;
}

std::optional<double> parseNumber(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  uint64_t mantissa = 0;
  int digits = 0, fraction = 0;
  size_t intStart = i;
  while (i < s.size() && isDigit(s[i])) {
    mantissa = mantissa * 10 + uint64_t(s[i] - '0');
    ++digits;
    ++i;
    // Leading zeros and fraction digits count too. The limit also keeps the mantissa far from
    // overflowing 64 bits.
    if (digits > 15) return std::nullopt;
  }
  // A digit is required before the point, so .5 is refused, as is a lone minus; the same test
  // after the point refuses 5.
  if (i == intStart) return std::nullopt;
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t fracStart = i;
    while (i < s.size() && isDigit(s[i])) {
      mantissa = mantissa * 10 + uint64_t(s[i] - '0');
      ++digits;
      ++fraction;
      ++i;
      if (digits > 15) return std::nullopt;
    }
    if (i == fracStart) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // Both operands are exact (mantissa < 2^53, power of ten <= 1e15), so one division rounds
  // correctly and the result never depends on the locale.
  double scale = 1;
  for (int k = 0; k < fraction; ++k) scale *= 10;
  // For -12.50 the mantissa is 1250 and the scale 100, giving 12.5 before the sign is put back.
  double v = double(mantissa) / scale;
  return negative ? -v : v;
}

std::optional<int> parseInteger(std::string_view s) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (!isDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<Color> parseColor(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  uint8_t bytes[4] = {0, 0, 0, 255};
  // Runs three times for 7 characters and four times for 9; without the fourth pair alpha stays
  // 255. #FF8800 gives 255, 136, 0, 255.
  for (size_t k = 0; k * 2 + 1 < s.size(); ++k) {
    int hi = hexValue(s[1 + 2 * k]), lo = hexValue(s[2 + 2 * k]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[k] = uint8_t(hi * 16 + lo);
  }
  return Color{bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool isName(std::string_view s, bool allowDots) {
  if (s.empty() || s.size() > 64) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(s[0])) return false;
  for (char c : s)
    if (!letter(c) && !isDigit(c) && !(allowDots && c == '.')) return false;
  return true;
}

std::string quote(std::string_view word) {
  std::string out = "'";
  size_t shown = 0;
  // Unsigned matters: where char is signed, bytes above 127 would be negative, pass the control
  // test and index the hex table out of range.
  for (unsigned char c : word) {
    // Counts bytes of the word, not of the output, so an escape such as \x0A uses up one of the
    // 40.
    if (shown == 40) {
      out += "...";
      break;
    }
    if (c < 32 || c == 127) {
      static const char* hex = "0123456789ABCDEF";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
    ++shown;
  }
  return out + "'";
}

}  // namespace platform::artwork
