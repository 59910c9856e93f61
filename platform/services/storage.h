#pragma once

// One named key/value record in the app's local persistent storage.

#include <string>

#include "platform/services/record_value.h"

namespace platform {

struct StorageResult {
  bool ok = false;
  // On failure, what failed and why. On success empty, except after a
  // quarantine, where it is the name the record was moved to.
  std::string message;

  static StorageResult success() { return {true, {}}; }
  static StorageResult failure(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

struct ReadResult {
  enum class Status {
    Empty,       // nothing stored: never written, or emptied
    Data,        // `record` holds what was stored
    Damaged,     // something is stored but it is not a record; `message` says where
    Unreadable,  // the stored bytes could not be read at all; `message` says why
  };
  Status status = Status::Empty;
  Record record;
  std::string message;
};

class Storage {
 public:
  virtual ~Storage() = default;

  // The record's name, as given when the storage was opened.
  virtual const std::string& name() const = 0;

  // Replaces the stored record. On success the new record is durable (it
  // survives a crash or power loss) by the time this returns; on failure
  // the previously stored record is still there, whole.
  [[nodiscard]] virtual StorageResult write(const Record& record) = 0;

  virtual ReadResult read() const = 0;

  // True when nothing is stored (never written or emptied). A damaged
  // record is not empty: it still holds someone's game.
  virtual bool isEmpty() const = 0;

  // Removes the stored record; afterwards isEmpty() is true.
  [[nodiscard]] virtual StorageResult clear() = 0;

  // Moves the stored record aside unchanged, under a name of its own
  // (`<name>.damaged-<n>`, reported in `message`), so that a damaged record
  // is kept for inspection instead of being overwritten by the next game.
  // `reason` is kept with it. Afterwards isEmpty() is true.
  [[nodiscard]] virtual StorageResult quarantine(const std::string& reason) = 0;
};

}  // namespace platform
