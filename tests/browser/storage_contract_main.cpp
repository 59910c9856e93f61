// The storage contract (tests/unit/storage/storage_contract.h) run on the browser's local
// storage, in the page storage_contract.html: each case on a localStorage emptied before it,
// each result handed to the page for tests/browser/storage_test.mjs to read.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/browser/local_storage.h"
#include "tests/unit/storage/storage_contract.h"

namespace {

// The bodies below are JavaScript, which the C++ formatter would break.
// clang-format off
EM_JS(void, trjs_contract_clear, (), { window.localStorage.clear(); });
EM_JS(void, trjs_contract_plant, (const char* key, const char* text), {
  window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
});
// The page makes every setItem throw, as a full quota does, while this is set.
EM_JS(void, trjs_contract_fail_writes, (int fail), { window.trFailWrites = !!fail; });
EM_JS(void, trjs_contract_result, (const char* name, const char* failures), {
  window.trContract.results.push({ name: UTF8ToString(name), failures: UTF8ToString(failures) });
});
EM_JS(void, trjs_contract_done, (), { window.trContract.done = true; });
// clang-format on

class LocalSubject : public storage_contract::Subject {
 public:
  std::unique_ptr<platform::Storage> open(const std::string& name) override {
    return std::make_unique<app::browser::LocalStorage>(name);
  }
  void plant(platform::Storage& storage, const std::string& text) override {
    trjs_contract_plant(storage.name().c_str(), text.c_str());
  }
  void failWrites(platform::Storage&, bool fail) override { trjs_contract_fail_writes(fail ? 1 : 0); }
};

}  // namespace

int main() {
  for (const storage_contract::Case& c : storage_contract::cases()) {
    trjs_contract_clear();
    LocalSubject subject;
    storage_contract::Checks checks;
    c.run(subject, checks);
    std::string failures;
    for (const std::string& f : checks.failures()) failures += f + "\n";
    trjs_contract_result(c.name, failures.c_str());
  }
  trjs_contract_fail_writes(0);
  trjs_contract_clear();
  trjs_contract_done();
  return 0;
}
