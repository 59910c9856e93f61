// Any artwork text: a library comes back only when there is no error, and nothing crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/assets/artwork_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  platform::LoadResult r = platform::loadArtworkText(text, "fuzz.art");
  if (r.library.has_value() == !r.errors.empty()) std::abort();
  return 0;
}
