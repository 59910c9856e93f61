#pragma once
// A game on the real artwork with the headless device and an in-memory store, as a benchmark
// starts from. When it cannot be built, `error` says why and the benchmark skips.
#include <memory>
#include <string>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "platform/assets/artwork_loader.h"
#include "platform/display/host_frame.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace bench {

struct BenchGame {
  std::unique_ptr<platform::Library> library;
  platform::HeadlessServices device;
  platform::MemoryStorage storage{std::string(game::Globe1::RECORD_NAME)};
  std::unique_ptr<platform::Stage> stage;
  std::unique_ptr<game::Game> game;
  std::string error;
  const platform::HostDevice host{[this] { device.deliver(); }, nullptr};

  // The artwork of `assetsDir`, or the source tree's when none is given.
  explicit BenchGame(const char* assetsDir = nullptr) {
    platform::LoadResult r = platform::loadArtworkDir(assetsDir ? assetsDir : std::string(TR_SOURCE_DIR) + "/assets");
    if (!r.ok()) {
      error = r.errors.empty() ? "the artwork did not load" : r.errors.front();
      return;
    }
    library = std::make_unique<platform::Library>(std::move(*r.library));
    stage = std::make_unique<platform::Stage>(*library);
    game = std::make_unique<game::Game>(*stage, device.bundle(&storage), storage);
  }

  // One game frame at the artwork's rate, the device's answers delivered first.
  void frame() { platform::stepHost(*stage, host, 1000.0 / stage->frameRate()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
};

}  // namespace bench
