/*
 * Holds a record as encoded text in one optional string: writing replaces it, reading parses it
 * afresh, and clearing or quarantining drops it. Absent and empty text both count as an empty
 * record.
 */
#include "platform/services/memory_storage.h"

namespace platform {

MemoryStorage::MemoryStorage(std::string name) : name_(std::move(name)) {}

StorageResult MemoryStorage::write(const Record& record) {
  if (failWrites_) return StorageResult::failure("cannot write record " + name_ + ": writes are set to fail");
  // Encoding comes before the assignment, so a record that cannot be encoded leaves the old text
  // and the write count untouched.
  EncodeResult encoded = encodeRecord(record);
  if (!encoded.ok) return StorageResult::failure("cannot write record " + name_ + ": " + encoded.error);
  text_ = std::move(encoded.text);
  ++writes_;
  return StorageResult::success();
}

ReadResult MemoryStorage::read() const {
  ReadResult result;
  if (isEmpty()) return result;
  ParseResult parsed = parseRecord(*text_);
  if (!parsed.ok) {
    result.status = ReadResult::Status::Damaged;
    result.message = parsed.error;
    return result;
  }
  result.status = ReadResult::Status::Data;
  result.record = std::move(parsed.record);
  return result;
}

bool MemoryStorage::isEmpty() const { return !text_.has_value() || text_->empty(); }

StorageResult MemoryStorage::clear() {
  text_.reset();
  return StorageResult::success();
}

StorageResult MemoryStorage::quarantine(const std::string& reason) {
  if (isEmpty()) return StorageResult::failure("record " + name_ + " is empty; nothing to move aside");
  // The number is the list's size before the push, plus one: with one entry already aside,
  // "record" becomes "record.damaged-2".
  std::string asideName = name_ + ".damaged-" + std::to_string(quarantined_.size() + 1);
  quarantined_.push_back({asideName, *text_, reason});
  text_.reset();
  return {true, asideName};
}

}  // namespace platform
