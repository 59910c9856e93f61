/*
 * Reads typed values out of a save record and checks kind, length and range before handing them
 * over. The first failure is kept as the error and makes later reads fail too, so a caller can
 * read a whole run of keys and test the outcome once at the end. The list readers share the entry
 * checks and fill a local copy first, so a failed read leaves its target as it was.
 */
#include "packages/Globe/RecordReader.h"

namespace game {

using platform::RecordValue;
using Kind = RecordValue::Kind;

namespace {

std::string withArticle(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Integer:
      return "an integer";
    case Kind::Array:
      return "an array";
    default:
      return std::string("a ") + platform::kindName(kind);
  }
}

std::string keyName(std::string_view key) { return "key \"" + std::string(key) + "\""; }

}  // namespace

bool RecordReader::fail(std::string message) {
  // Later failures do not replace the first message, so the error names the earliest problem in
  // reading order. Returning false lets callers fail and return in one statement.
  if (error_.empty()) error_ = std::move(message);
  return false;
}

// Null means that the key is missing, its kind is wrong, or an earlier read failed; in each case
// the error is already set, so callers just return false.
const RecordValue* RecordReader::find(std::string_view key, Kind kind) {
  if (!ok()) return nullptr;
  const RecordValue* v = record_.find(key);
  if (v == nullptr) {
    fail(keyName(key) + " is missing");
    return nullptr;
  }
  if (v->kind() != kind) {
    fail(keyName(key) + " is " + withArticle(v->kind()) + ", expected " + withArticle(kind));
    return nullptr;
  }
  return v;
}

bool RecordReader::intEntry(const RecordValue& v, const std::string& where, int& out, int min, int max) {
  if (v.kind() != Kind::Integer) return fail(where + " is " + withArticle(v.kind()) + ", expected an integer");
  const auto i = v.asInteger();
  // The range is tested on the stored integer before the cast to int, so a value too large for int
  // is refused, not cut down.
  if (i < min || i > max) {
    // A range of one value is named as that value: total, read with 112 as both limits, gives
    // "expected 112".
    const std::string range = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
    return fail(where + " is " + std::to_string(i) + ", expected " + range);
  }
  out = static_cast<int>(i);
  return true;
}

bool RecordReader::integer(std::string_view key, int& out, int min, int max) {
  const RecordValue* v = record_.find(key);
  if (!ok()) return false;
  if (v == nullptr) return fail(keyName(key) + " is missing");
  return intEntry(*v, keyName(key), out, min, max);
}

bool RecordReader::real(std::string_view key, double& out) {
  // A whole real may come back as an integer (a JSON writer drops the ".0"); it is the same number.
  if (!ok()) return false;
  const RecordValue* v = record_.find(key);
  if (v != nullptr && v->is(Kind::Integer)) {
    out = static_cast<double>(v->asInteger());
    return true;
  }
  // Anything but an integer goes through find, which accepts a real and words the error for a
  // missing key or another kind.
  v = find(key, Kind::Real);
  if (v == nullptr) return false;
  out = v->asReal();
  return true;
}

bool RecordReader::boolean(std::string_view key, bool& out) {
  const RecordValue* v = find(key, Kind::Bool);
  if (v == nullptr) return false;
  out = v->asBool();
  return true;
}

bool RecordReader::integers(std::string_view key, std::vector<int>& out, int min, int max) {
  const RecordValue* v = find(key, Kind::Array);
  if (v == nullptr) return false;
  const auto& items = v->asArray();
  // Filled apart from out, so a bad entry halfway through cannot leave the target list half
  // replaced.
  std::vector<int> values(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!intEntry(items[i], keyName(key) + ", entry " + std::to_string(i), values[i], min, max)) return false;
  }
  out = std::move(values);
  return true;
}

// Reads one list whose entry 0 is the empty string; the text in where begins each error, so a row
// inside a table is named by key and row.
bool RecordReader::oneBasedValue(const RecordValue& v, const std::string& where, std::vector<int>& out, int count) {
  if (v.kind() != Kind::Array) return fail(where + " is " + withArticle(v.kind()) + ", expected an array");
  const auto& items = v.asArray();
  // A negative count accepts a list of any length, as the rows of ZoomCheckArr need. Otherwise
  // entry 0 adds one: a count of 110 needs 111 entries.
  if (count >= 0 && items.size() != static_cast<std::size_t>(count) + 1) {
    return fail(where + " has " + std::to_string(items.size()) + " entries, expected " + std::to_string(count + 1) +
                " (\"\" and " + std::to_string(count) + " values)");
  }
  // The empty test comes first because a list of free length may lack even entry 0, and the kind
  // is tested before the text is read.
  if (items.empty() || !items[0].is(Kind::String) || !items[0].asString().empty()) {
    return fail(where + ", entry 0 is not \"\"");
  }
  // Entry 0 becomes 0 in memory, so the list keeps its 1-based indices.
  std::vector<int> values(items.size(), 0);
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!intEntry(items[i], where + ", entry " + std::to_string(i), values[i], INT_MIN, INT_MAX)) return false;
  }
  out = std::move(values);
  return true;
}

bool RecordReader::oneBased(std::string_view key, std::vector<int>& out, int count) {
  const RecordValue* v = find(key, Kind::Array);
  if (v == nullptr) return false;
  return oneBasedValue(*v, keyName(key), out, count);
}

// Reads a table whose row 0 is the empty string too. With 12 rows and 4 columns the outer array
// needs 13 entries and each row from 1 on needs 5; columns of -1 leaves the row lengths free.
bool RecordReader::oneBasedRows(std::string_view key, std::vector<std::vector<int>>& out, int rows, int columns) {
  const RecordValue* v = find(key, Kind::Array);
  if (v == nullptr) return false;
  const auto& items = v->asArray();
  const std::string where = keyName(key);
  if (items.size() != static_cast<std::size_t>(rows) + 1) {
    return fail(where + " has " + std::to_string(items.size()) + " entries, expected " + std::to_string(rows + 1) +
                " (\"\" and " + std::to_string(rows) + " rows)");
  }
  // Needs no test for an empty array: the length check above has already required rows + 1
  // entries.
  if (!items[0].is(Kind::String) || !items[0].asString().empty()) return fail(where + ", entry 0 is not \"\"");
  // Row 0 stays an empty vector, so level or zoom numbers index the table directly.
  std::vector<std::vector<int>> values(items.size());
  for (std::size_t r = 1; r < items.size(); ++r) {
    if (!oneBasedValue(items[r], where + ", entry " + std::to_string(r), values[r], columns)) return false;
  }
  out = std::move(values);
  return true;
}

}  // namespace game
