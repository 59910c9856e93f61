/*
 * Turns a Record into JSON-like text and reads such text back. Encoding walks the entries in their
 * stored order, appends to one growing string and gives up at the first value that has no text
 * form. Parsing is recursive descent with one cursor over the caller's text: each step starts
 * where the previous one stopped, and a failure stores its position and message, then travels up
 * as false. Either way the caller gets an ok flag with a whole result or an error, not a
 * half-built one.
 */
#include "platform/services/record_value.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace platform {

const char* kindName(RecordValue::Kind kind) {
  switch (kind) {
    case RecordValue::Kind::Null:
      return "null";
    case RecordValue::Kind::Bool:
      return "boolean";
    case RecordValue::Kind::Integer:
      return "integer";
    case RecordValue::Kind::Real:
      return "real";
    case RecordValue::Kind::String:
      return "string";
    case RecordValue::Kind::Array:
      return "array";
  }
  return "unknown";
}

// The index decides between the two outcomes: a known key has its value overwritten at its old
// position, so positions held in index_ stay valid because entries are not removed or reordered.
void Record::set(std::string key, RecordValue value) {
  if (auto it = index_.find(key); it != index_.end()) {
    entries_[it->second].value = std::move(value);
    return;
  }
  // Must come before the append: size() is still the position the new entry will get, and the key
  // is copied here before the next line moves it away.
  index_.emplace(key, entries_.size());
  entries_.push_back({std::move(key), std::move(value)});
}

// Gives null for an unknown key. The pointer leads into entries_, so a later set() that appends
// may reallocate and invalidate it.
const RecordValue* Record::find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &entries_[it->second].value;
}

// ---------------------------------------------------------------- encoding

namespace {

void appendString(std::string& out, std::string_view s) {
  out += '"';
  // Bytes are read as unsigned so that UTF-8 bytes of 0x80 and above are not taken for negative
  // control characters where char is signed; they are copied unchanged.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// 17 significant digits give back the same double; the stream is pinned to
// the classic locale so a user locale with a decimal comma cannot leak in.
std::string realText(double d) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.precision(17);
  os << d;
  std::string s = os.str();
  // 480 prints as "480", which would read back as an integer, so it becomes "480.0"; 1e20 prints
  // as "1e+20" and needs nothing added.
  if (s.find_first_of(".eE") == std::string::npos) s += ".0";  // keep it a real
  return s;
}

// Appends straight to out and recurses for arrays. On failure the text written so far stays in out
// and error does not say which key was at fault; encodeRecord() clears the one and completes the
// other.
bool appendValue(std::string& out, const RecordValue& v, std::string& error) {
  switch (v.kind()) {
    case RecordValue::Kind::Null:
      out += "null";
      return true;
    case RecordValue::Kind::Bool:
      out += v.asBool() ? "true" : "false";
      return true;
    case RecordValue::Kind::Integer:
      out += std::to_string(v.asInteger());
      return true;
    case RecordValue::Kind::Real:
      // Infinities and NaN would print as words that the number grammar cannot read back.
      if (!std::isfinite(v.asReal())) {
        error = "real value is not finite";
        return false;
      }
      out += realText(v.asReal());
      return true;
    case RecordValue::Kind::String:
      appendString(out, v.asString());
      return true;
    case RecordValue::Kind::Array: {
      out += '[';
      bool first = true;
      for (const auto& item : v.asArray()) {
        if (!first) out += ',';
        first = false;
        if (!appendValue(out, item, error)) return false;
      }
      out += ']';
      return true;
    }
  }
  return false;
}

}  // namespace

EncodeResult encodeRecord(const Record& record) {
  EncodeResult result;
  std::string& out = result.text;
  out += '{';
  bool first = true;
  for (const auto& entry : record.entries()) {
    // Each entry gets its own line, with the comma written ahead of every entry but the first, so
    // none trails. An empty record comes out as "{}" and a newline.
    out += first ? "\n" : ",\n";
    first = false;
    appendString(out, entry.key);
    out += ':';
    std::string error;
    if (!appendValue(out, entry.value, error)) {
      result.text.clear();
      result.error = "key \"" + entry.key + "\": " + error;
      return result;
    }
  }
  out += first ? "}\n" : "\n}\n";
  result.ok = true;
  return result;
}

// ----------------------------------------------------------------- parsing

namespace {

// A piece of the input inside a message: a long word is cut, so that a huge bad number or key
// gives a short line.
std::string shown(std::string_view text) {
  constexpr std::size_t kShown = 40;
  if (text.size() <= kShown) return std::string(text);
  // Steps back while the byte at the cut continues a character. If a three-byte character starts
  // at byte 39, byte 40 is a continuation, so the cut moves to 39 and the character is left out
  // whole.
  std::size_t cut = kShown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  ParseResult run() {
    ParseResult result;
    // The end is checked just when the record itself parsed, so the first error is the one
    // reported. On failure the entries read so far are dropped.
    if (parseRecord(result.record) && expectEnd()) {
      result.ok = true;
    } else {
      result.record = Record();
      result.error = where(errorAt_) + ": " + error_;
    }
    return result;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t errorAt_ = 0;
  std::string error_;

  // Returns false so that a caller can record the error and leave in one statement. Offsets are
  // kept as they are and turned into line and column once, in run().
  bool fail(std::size_t at, std::string message) {
    errorAt_ = at;
    error_ = std::move(message);
    return false;
  }

  std::string where(std::size_t at) const {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  // Needs atEnd() to be false; callers test that first.
  char peek() const { return text_[pos_]; }

  void skipSpace() {
    while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++pos_;
  }

  std::string describeHere() const {
    if (atEnd()) return "end of text";
    unsigned char c = static_cast<unsigned char>(peek());
    // Visible ASCII is quoted as it is. A space, a control character or part of a UTF-8 character
    // is shown in hex instead, so a space reads "byte 0x20".
    if (c >= 0x21 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
  }

  bool unexpected(const char* expected) {
    if (atEnd()) return fail(pos_, std::string("the record is cut short, expected ") + expected);
    return fail(pos_, std::string("expected ") + expected + ", found " + describeHere());
  }

  bool expectEnd() {
    skipSpace();
    if (!atEnd()) return fail(pos_, "unexpected " + describeHere() + " after the end of the record");
    return true;
  }

  bool parseRecord(Record& record) {
    skipSpace();
    if (atEnd()) return fail(pos_, "the record is empty");
    if (peek() != '{') return unexpected("'{' at the start of the record");
    ++pos_;
    skipSpace();
    if (!atEnd() && peek() == '}') {
      ++pos_;
      return true;
    }
    while (true) {
      skipSpace();
      std::size_t keyAt = pos_;
      if (atEnd() || peek() != '"') return unexpected("a key in double quotes");
      std::string key;
      if (!parseString(key)) return false;
      // Checked here because set() would silently replace the earlier value. The error points at
      // the second key's opening quote, not at the place the cursor has reached.
      if (record.find(key) != nullptr) return fail(keyAt, "duplicate key \"" + shown(key) + "\"");
      skipSpace();
      if (atEnd() || peek() != ':') return unexpected("':' after the key");
      ++pos_;
      RecordValue value;
      if (!parseValue(value, 0)) return false;
      record.set(std::move(key), std::move(value));
      skipSpace();
      if (atEnd()) return unexpected("',' or '}'");
      // Going round again demands another quoted key, so a comma just before the closing brace is
      // refused.
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == '}') {
        ++pos_;
        return true;
      }
      return unexpected("',' or '}' after a value");
    }
  }

  // depth is the number of arrays already open around this value, 0 directly under a key. The
  // first character picks the branch, and the called parser starts on that same character.
  bool parseValue(RecordValue& out, int depth) {
    skipSpace();
    if (atEnd()) return unexpected("a value");
    char c = peek();
    if (c == '"') {
      std::string s;
      if (!parseString(s)) return false;
      out = RecordValue::string(std::move(s));
      return true;
    }
    if (c == '[') return parseArray(out, depth + 1);
    if (c == '-' || (c >= '0' && c <= '9')) return parseNumber(out);
    if (matchWord("null")) {
      out = RecordValue::null();
      return true;
    }
    if (matchWord("true")) {
      out = RecordValue::boolean(true);
      return true;
    }
    if (matchWord("false")) {
      out = RecordValue::boolean(false);
      return true;
    }
    return unexpected("a value");
  }

  // Moves the cursor only on a match, so the next word can be tried from the same place. A letter,
  // digit or underscore right after the word spoils it: "nullx" is not null followed by x.
  bool matchWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    std::size_t after = pos_ + word.size();
    if (after < text_.size()) {
      char n = text_[after];
      if ((n >= 'a' && n <= 'z') || (n >= 'A' && n <= 'Z') || (n >= '0' && n <= '9') || n == '_') return false;
    }
    pos_ = after;
    return true;
  }

  bool parseArray(RecordValue& out, int depth) {
    // Tested before any element is read, which bounds the recursion between parseValue() and
    // parseArray(). The outermost array has depth 1, so with a limit of 32 the 33rd nested bracket
    // is refused.
    if (depth > kMaxRecordDepth) {
      return fail(pos_, "arrays nested deeper than " + std::to_string(kMaxRecordDepth) + " levels");
    }
    ++pos_;  // '['
    RecordValue::Array items;
    skipSpace();
    if (!atEnd() && peek() == ']') {
      ++pos_;
      out = RecordValue::array(std::move(items));
      return true;
    }
    while (true) {
      RecordValue item;
      if (!parseValue(item, depth)) return false;
      items.push_back(std::move(item));
      skipSpace();
      if (atEnd()) return unexpected("',' or ']'");
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') {
        ++pos_;
        out = RecordValue::array(std::move(items));
        return true;
      }
      return unexpected("',' or ']' in an array");
    }
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Walks the grammar first and converts afterwards, so the conversion sees only well-formed
  // digits. A fraction or an exponent makes the number real, even "1e2". Whatever follows the
  // number is left for the caller to judge.
  bool parseNumber(RecordValue& out) {
    std::size_t start = pos_;
    if (peek() == '-') ++pos_;
    if (atEnd() || !isDigit(peek())) return unexpected("a digit");
    // A zero must stand alone before the fraction or exponent: "0.5" passes, "05" does not.
    if (peek() == '0') {
      ++pos_;
      if (!atEnd() && isDigit(peek())) return fail(pos_, "a number must not have a leading zero");
    } else {
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    bool isReal = false;
    if (!atEnd() && peek() == '.') {
      isReal = true;
      ++pos_;
      if (atEnd() || !isDigit(peek())) return unexpected("a digit after the decimal point");
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
      isReal = true;
      ++pos_;
      if (!atEnd() && (peek() == '+' || peek() == '-')) ++pos_;
      if (atEnd() || !isDigit(peek())) return unexpected("a digit in the exponent");
      while (!atEnd() && isDigit(peek())) ++pos_;
    }
    std::string_view digits = text_.substr(start, pos_ - start);
    if (!isReal) {
      std::int64_t value = 0;
      if (!parseInteger(digits, value)) return fail(start, "integer " + shown(digits) + " is out of range");
      out = RecordValue::integer(value);
      return true;
    }
    std::istringstream is{std::string(digits)};
    is.imbue(std::locale::classic());
    double value = 0;
    is >> value;
    // A value too large for a double, such as 1e999, sets the fail flag and is refused instead of
    // becoming infinity.
    if (is.fail() || !std::isfinite(value)) return fail(start, "real " + shown(digits) + " is out of range");
    out = RecordValue::real(value);
    return true;
  }

  // Accumulates negatively so that the most negative int64 fits.
  static bool parseInteger(std::string_view digits, std::int64_t& out) {
    bool negative = !digits.empty() && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    std::int64_t acc = 0;
    for (char c : digits) {
      int d = c - '0';
      // Tests whether the next step would pass the minimum before doing it, since signed overflow
      // is undefined. With acc at -922337203685477580, a digit of 8 gives exactly the minimum and
      // is let through, while 9 makes the bound -922337203685477579 and fails.
      if (acc < (lowest + d) / 10) return false;
      acc = acc * 10 - d;
    }
    if (!negative) {
      // 9223372036854775808 without a sign accumulates to the minimum, whose positive counterpart
      // does not fit in int64.
      if (acc == lowest) return false;
      acc = -acc;
    }
    out = acc;
    return true;
  }

  // Starts just after the u. The length is checked up front so the loop can index freely, and the
  // cursor moves only once all four digits are good.
  bool parseHex4(unsigned& out) {
    if (pos_ + 4 > text_.size()) return fail(pos_, "the record is cut short, expected four hex digits after \\u");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_ + i];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= unsigned(c - 'A' + 10);
      else
        return fail(pos_ + i, "expected four hex digits after \\u");
    }
    pos_ += 4;
    out = v;
    return true;
  }

  // Picks the shortest UTF-8 form for the code point: 0xE9 gives the two bytes C3 A9.
  // parseString() passes no surrogates here and nothing above 0x10FFFF.
  static void appendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += static_cast<char>(cp);
    } else if (cp < 0x800) {
      s += static_cast<char>(0xC0 | (cp >> 6));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += static_cast<char>(0xE0 | (cp >> 12));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (cp >> 18));
      s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  bool parseString(std::string& out) {
    std::size_t start = pos_;
    ++pos_;  // opening quote
    while (true) {
      // Points at the opening quote, since the place where the text ran out says little about
      // which string was left open.
      if (atEnd()) return fail(start, "the record is cut short inside a string");
      unsigned char c = static_cast<unsigned char>(peek());
      if (c == '"') {
        ++pos_;
        return true;
      }
      if (c < 0x20) return fail(pos_, "control character in a string (write it as an escape)");
      if (c != '\\') {
        out += static_cast<char>(c);
        ++pos_;
        continue;
      }
      std::size_t escapeAt = pos_;
      ++pos_;
      if (atEnd()) return fail(start, "the record is cut short inside a string");
      char e = peek();
      ++pos_;
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = 0;
          if (!parseHex4(cp)) return false;
          // A low half may only come second, and a valid pair consumes it below, so one met here
          // has no partner.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(escapeAt, "\\u escape is a lone low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u")
              return fail(escapeAt, "\\u escape is a high surrogate without its low half");
            pos_ += 2;
            unsigned low = 0;
            if (!parseHex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF)
              return fail(escapeAt, "\\u escape is a high surrogate without its low half");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default:
          return fail(escapeAt, "unknown escape in a string");
      }
    }
  }
};

}  // namespace

ParseResult parseRecord(std::string_view text) { return Parser(text).run(); }

}  // namespace platform
