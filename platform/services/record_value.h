#pragma once

// Typed values of a stored key/value record and their text encoding.
//
// The text form looks like JSON restricted to what a record needs: one object
// of unique string keys (order kept) whose values are null, true/false,
// integers, reals, strings and arrays. Integers and reals are kept apart:
// an integer is written without fraction or exponent, a real always with one
// (480.0, 477.5), so a value reads back with the kind it was written with.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class RecordValue {
 public:
  enum class Kind { Null, Bool, Integer, Real, String, Array };
  using Array = std::vector<RecordValue>;

  RecordValue() = default;  // null

  static RecordValue null() { return RecordValue(); }
  static RecordValue boolean(bool b) { return RecordValue(b); }
  static RecordValue integer(std::int64_t i) { return RecordValue(i); }
  static RecordValue real(double d) { return RecordValue(d); }
  static RecordValue string(std::string s) { return RecordValue(std::move(s)); }
  static RecordValue array(Array a) { return RecordValue(std::move(a)); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool is(Kind k) const { return kind() == k; }

  // Accessors assume the kind has been checked; a wrong kind throws
  // std::bad_variant_access.
  bool asBool() const { return std::get<bool>(value_); }
  std::int64_t asInteger() const { return std::get<std::int64_t>(value_); }
  double asReal() const { return std::get<double>(value_); }
  const std::string& asString() const { return std::get<std::string>(value_); }
  const Array& asArray() const { return std::get<Array>(value_); }

  // Kinds must match: integer 1 is not real 1.0, which is what a round
  // trip has to preserve.
  bool operator==(const RecordValue& other) const { return value_ == other.value_; }

 private:
  // Order matches Kind.
  using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, Array>;
  explicit RecordValue(bool b) : value_(b) {}
  explicit RecordValue(std::int64_t i) : value_(i) {}
  explicit RecordValue(double d) : value_(d) {}
  explicit RecordValue(std::string s) : value_(std::move(s)) {}
  explicit RecordValue(Array a) : value_(std::move(a)) {}

  Storage value_;
};

const char* kindName(RecordValue::Kind kind);

struct RecordEntry {
  std::string key;
  RecordValue value;
  bool operator==(const RecordEntry&) const = default;
};

// An ordered list of uniquely named values.
class Record {
 public:
  // Replaces the value of an existing key in place, else appends the key,
  // so the order of first insertion is the order written.
  void set(std::string key, RecordValue value);
  const RecordValue* find(std::string_view key) const;

  const std::vector<RecordEntry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  bool operator==(const Record& other) const { return entries_ == other.entries_; }

 private:
  // Where each key sits in entries_, so that finding a key, and so reading a record of many
  // keys, takes no time growing with their count.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  std::vector<RecordEntry> entries_;
  std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> index_;
};

struct EncodeResult {
  bool ok = false;
  std::string text;   // when ok
  std::string error;  // when not ok: which key holds what cannot be written
};

// Fails only for reals that are not finite, which the text form cannot hold.
EncodeResult encodeRecord(const Record& record);

struct ParseResult {
  bool ok = false;
  Record record;      // when ok
  std::string error;  // when not ok: "line L, column C: what is wrong"
};

// Never throws and never crashes, whatever the input; nesting deeper than
// kMaxRecordDepth is refused rather than recursed into.
ParseResult parseRecord(std::string_view text);

inline constexpr int kMaxRecordDepth = 32;

}  // namespace platform
