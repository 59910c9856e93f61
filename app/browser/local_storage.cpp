#include "app/browser/local_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace app::browser {

namespace {
// Returns a malloc'd copy of the item and its length in bytes (a NUL inside it included), or 0
// when there is none or storage cannot be read.
// The bodies below are JavaScript, which the C++ formatter would break (=== into == =).
// clang-format off
EM_JS(char*, trjs_storage_get, (const char* key, int* length), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v == null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    HEAP32[length >> 2] = n - 1;
    return p;
  } catch (e) {
    return 0;
  }
});
// A name for this page's writes, new at every load of the page.
EM_JS(char*, trjs_page_id, (), {
  var s = (self.crypto && crypto.randomUUID) ? crypto.randomUUID() : String(Math.random()).slice(2) + "-" + Date.now();
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});
// 0 on success, else a malloc'd reason.
EM_JS(char*, trjs_storage_set, (const char* key, const char* value), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    var s = String(e && e.name ? e.name + ": " + e.message : e);
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
  }
});
EM_JS(void, trjs_storage_persist, (), { Module.trDevice.persistStorage(); });
EM_JS(int, trjs_storage_remove, (const char* key), {
  try {
    window.localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

std::optional<std::string> get(const std::string& key) {
  int length = 0;
  char* p = trjs_storage_get(key.c_str(), &length);
  if (!p) return std::nullopt;
  std::string s(p, static_cast<std::size_t>(length));
  std::free(p);
  return s;
}

std::string pageId() {
  char* p = trjs_page_id();
  std::string s = p ? p : "page";
  std::free(p);
  return s;
}

std::optional<std::string> set(const std::string& key, const std::string& value) {
  char* p = trjs_storage_set(key.c_str(), value.c_str());
  if (!p) return std::nullopt;
  std::string why(p);
  std::free(p);
  return why;
}
}  // namespace

LocalStorage::LocalStorage(std::string name)
    : name_(std::move(name)), writerKey_(name_ + ".writer"), page_(pageId()), seen_(get(writerKey_)) {}

platform::StorageResult LocalStorage::write(const platform::Record& record) {
  platform::EncodeResult text = platform::encodeRecord(record);
  if (!text.ok) return platform::StorageResult::failure(name_ + ": " + text.error);
  // Another tab's save since this one loaded is that tab's progress: it is not replaced.
  if (get(writerKey_) != seen_)
    return platform::StorageResult::failure(
        name_ + ": another tab saved the game since this one loaded it; not written over it");
  if (auto why = set(name_, text.text))
    return platform::StorageResult::failure(name_ + ": the browser refused it (" + *why + ")");
  std::string stamp = page_ + "-" + std::to_string(++writes_);
  if (auto why = set(writerKey_, stamp))
    return platform::StorageResult::failure(writerKey_ + ": the browser refused it (" + *why + ")");
  seen_ = stamp;
  if (!persistAsked_) {
    persistAsked_ = true;
    trjs_storage_persist();
  }
  return platform::StorageResult::success();
}

platform::ReadResult LocalStorage::read() const {
  platform::ReadResult r;
  seen_ = get(writerKey_);  // what this tab has seen it may build on
  auto text = get(name_);
  if (!text) return r;

  platform::ParseResult parsed = platform::parseRecord(*text);
  if (!parsed.ok) {
    r.status = platform::ReadResult::Status::Damaged;
    r.message = name_ + ": " + parsed.error;
    return r;
  }
  r.status = platform::ReadResult::Status::Data;
  r.record = std::move(parsed.record);
  return r;
}

bool LocalStorage::isEmpty() const { return !get(name_).has_value(); }

platform::StorageResult LocalStorage::clear() {
  if (!trjs_storage_remove(name_.c_str()))
    return platform::StorageResult::failure(name_ + ": the browser refused to remove it");
  trjs_storage_remove(writerKey_.c_str());
  seen_.reset();
  return platform::StorageResult::success();
}

platform::StorageResult LocalStorage::quarantine(const std::string& reason) {
  auto text = get(name_);
  // Nothing moved is no success: the caller would report the record kept under no name.
  if (!text) return platform::StorageResult::failure("record " + name_ + " is empty; nothing to move aside");
  for (int n = 1; n < 1000; ++n) {
    std::string aside = name_ + ".damaged-" + std::to_string(n);
    if (get(aside)) continue;
    if (auto why = set(aside, "# " + reason + "\n" + *text))
      return platform::StorageResult::failure(aside + ": the browser refused it (" + *why + ")");
    if (!trjs_storage_remove(name_.c_str()))
      return platform::StorageResult::failure(name_ + ": the browser refused to remove it");
    return platform::StorageResult{true, aside};
  }
  return platform::StorageResult::failure(name_ + ": too many damaged records kept aside");
}

}  // namespace app::browser
