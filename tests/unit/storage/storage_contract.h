#pragma once
// What every kind of save-record storage promises (platform/services/storage.h), as one table
// of cases that each kind runs: the file on the desktop, the one in memory for tests, and the
// browser's local storage (run in chromium by tests/browser/storage_test.mjs). Plain C++, no
// test framework, so that the browser's test build runs the very same cases.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/storage.h"

namespace storage_contract {

// One kind of storage, with a backing of its own that starts empty.
class Subject {
 public:
  virtual ~Subject() = default;
  // A storage of this kind for the record `name`. For a kind whose record outlives the storage
  // object (all but the one in memory), opening the same name again gives a second storage on
  // the same stored record; only such kinds run the cases that need it.
  virtual std::unique_ptr<platform::Storage> open(const std::string& name) = 0;
  // The stored bytes replaced by `text`, as a damaged or foreign record would leave them.
  virtual void plant(platform::Storage& storage, const std::string& text) = 0;
  // While set, the backing refuses every write (a full disk, a full browser quota).
  virtual void failWrites(platform::Storage& storage, bool fail) = 0;
};

// The failures a case found, each in one sentence; none when the promise holds.
class Checks {
 public:
  void that(bool holds, const std::string& what) {
    if (!holds) failures_.push_back(what);
  }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  std::vector<std::string> failures_;
};

struct Case {
  const char* name;
  bool needsReopen;  // opens the record a second time
  std::function<void(Subject&, Checks&)> run;
};

const std::vector<Case>& cases();

}  // namespace storage_contract
