// Any stored text given to the record loader: it loads whole or not at all, and never crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "packages/Globe/Globe1.h"
#include "platform/services/memory_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::MemoryStorage storage{std::string(game::Globe1::RECORD_NAME)};
  storage.setRawText(std::string(reinterpret_cast<const char*>(data), size));
  game::Globe1 globe(storage);
  platform::Record before = globe.toRecord();
  auto result = globe.LOADFUN();
  // A record that was not loaded leaves every field as it was.
  if (!result.loaded() && !(globe.toRecord() == before)) std::abort();
  return 0;
}
