// Every case of the storage contract on each kind of storage the desktop build has: the file
// and the one in memory. (The browser's local storage runs the same cases in chromium.)
#include "tests/unit/storage/storage_contract.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/temp_folder.h"
#include "platform/services/file_storage.h"
#include "platform/services/memory_storage.h"
#include "tests/unit/support/file_text.h"

namespace {

using storage_contract::Subject;

// The storages one subject opens share its folder, which is how a second one with the same name
// reaches the same record.
class FileSubject : public Subject {
 public:
  std::unique_ptr<platform::Storage> open(const std::string& name) override {
    return std::make_unique<platform::FileStorage>(folder_.path(), name);
  }
  void plant(platform::Storage& storage, const std::string& text) override {
    // The cast is unchecked, here and in the other overrides: the storage passed in must be one
    // that this kind of subject opened.
    testing_support::writeFile(static_cast<platform::FileStorage&>(storage).path(), text);
  }
  void failWrites(platform::Storage& storage, bool fail) override {
    // Naming the optional in one branch gives both a common type; the bare enumerator and nullopt
    // have none. Passing nullopt takes the failure away again.
    static_cast<platform::FileStorage&>(storage).failWriteAtForTesting(
        fail ? std::optional(platform::FileStorage::WriteStep::WriteTemp) : std::nullopt);
  }

 private:
  app::TempFolder folder_;
};

// Keeps no record of its own: each open makes a separate storage object, so Memory is listed below
// as not reopening.
class MemorySubject : public Subject {
 public:
  std::unique_ptr<platform::Storage> open(const std::string& name) override {
    return std::make_unique<platform::MemoryStorage>(name);
  }
  void plant(platform::Storage& storage, const std::string& text) override {
    static_cast<platform::MemoryStorage&>(storage).setRawText(text);
  }
  void failWrites(platform::Storage& storage, bool fail) override {
    static_cast<platform::MemoryStorage&>(storage).setFailWrites(fail);
  }
};

struct Kind {
  const char* name;
  bool reopens;  // a second storage of the name reaches the same record
  std::unique_ptr<Subject> (*make)();
};
const Kind kKinds[] = {
    {"File", true, [] { return std::unique_ptr<Subject>(new FileSubject); }},
    {"Memory", false, [] { return std::unique_ptr<Subject>(new MemorySubject); }},
};

using Pairing = std::tuple<const Kind*, const storage_contract::Case*>;

// With ten cases, one of which needs a reopen, File gets ten pairings and Memory nine. The
// pairings hold pointers, which stay good because both tables last as long as the program.
std::vector<Pairing> everyCaseOnEveryKind() {
  std::vector<Pairing> all;
  for (const Kind& kind : kKinds) {
    for (const storage_contract::Case& c : storage_contract::cases()) {
      if (c.needsReopen && !kind.reopens) continue;  // a promise the kind does not make
      all.emplace_back(&kind, &c);
    }
  }
  return all;
}

class StorageContract : public ::testing::TestWithParam<Pairing> {};

// A new subject for each pairing keeps the cases apart. The failures are reported after the case
// has run, and none of them stops the others from being shown.
TEST_P(StorageContract, Holds) {
  const auto& [kind, contractCase] = GetParam();
  std::unique_ptr<Subject> subject = kind->make();
  storage_contract::Checks checks;
  contractCase->run(*subject, checks);
  for (const std::string& failure : checks.failures()) ADD_FAILURE() << failure;
}

// Names such as File_StartsEmptyUnderItsName: GoogleTest wants them unique and made of letters,
// digits and underscores, and the kind's name keeps the same case on two kinds apart.
INSTANTIATE_TEST_SUITE_P(Kinds, StorageContract, ::testing::ValuesIn(everyCaseOnEveryKind()), [](const auto& test) {
  return std::string(std::get<0>(test.param)->name) + "_" + std::get<1>(test.param)->name;
});

}  // namespace
