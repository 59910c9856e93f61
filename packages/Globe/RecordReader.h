#pragma once

// Reads typed fields out of a stored record, checking kind and shape, and
// keeps the first problem as one message that names the key and the entry.

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/record_value.h"

namespace game {

class RecordReader {
 public:
  explicit RecordReader(const platform::Record& record) : record_(record) {}

  bool ok() const { return error_.empty(); }
  bool has(std::string_view key) const { return record_.find(key) != nullptr; }
  // Keeps `message` as the problem, as a failed read would.
  bool fail(std::string message);
  const std::string& error() const { return error_; }

  // Each returns false and keeps the message when the key is missing or
  // does not fit; after the first failure later calls do nothing.
  bool integer(std::string_view key, int& out, int min = INT_MIN, int max = INT_MAX);
  bool real(std::string_view key, double& out);  // an integer is taken as a real
  bool boolean(std::string_view key, bool& out);

  // A list of integers with nothing at index 0 (the inventory).
  bool integers(std::string_view key, std::vector<int>& out, int min, int max);

  // A 1-based list: "" at index 0, then `count` integers; out gets a 0 at
  // index 0 in place of the "". count < 0 accepts any length.
  bool oneBased(std::string_view key, std::vector<int>& out, int count);

  // A 1-based list of `rows` 1-based lists of `columns` integers each
  // (columns < 0: any length).
  bool oneBasedRows(std::string_view key, std::vector<std::vector<int>>& out, int rows, int columns);

 private:
  const platform::RecordValue* find(std::string_view key, platform::RecordValue::Kind kind);
  bool intEntry(const platform::RecordValue& v, const std::string& where, int& out, int min, int max);
  bool oneBasedValue(const platform::RecordValue& v, const std::string& where, std::vector<int>& out, int count);

  const platform::Record& record_;
  std::string error_;
};

}  // namespace game
