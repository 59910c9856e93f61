#include "app/browser/local_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace app::browser {

namespace {
// Returns a malloc'd copy of the item, or 0 when there is none or storage cannot be read.
EM_JS(char*, trjs_storage_get, (const char* key), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(key));
    if (v == null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
  } catch (e) {
    return 0;
  }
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

std::optional<std::string> get(const std::string& key) {
  char* p = trjs_storage_get(key.c_str());
  if (!p) return std::nullopt;
  std::string s(p);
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

platform::StorageResult LocalStorage::write(const platform::Record& record) {
  platform::EncodeResult text = platform::encodeRecord(record);
  if (!text.ok) return platform::StorageResult::failure(name_ + ": " + text.error);
  if (auto why = set(name_, text.text))
    return platform::StorageResult::failure(name_ + ": the browser refused it (" + *why + ")");
  if (!persistAsked_) {
    persistAsked_ = true;
    trjs_storage_persist();
  }
  return platform::StorageResult::success();
}

platform::ReadResult LocalStorage::read() const {
  platform::ReadResult r;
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
  return platform::StorageResult::success();
}

platform::StorageResult LocalStorage::quarantine(const std::string& reason) {
  auto text = get(name_);
  if (!text) return platform::StorageResult::success();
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
