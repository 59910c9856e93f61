// Drawing speed of the software renderer (the one the pictures use; the window's hardware
// renderer is faster): a full game page of the real artwork at 800 x 480.
#include <benchmark/benchmark.h>

#if TR_HAVE_RENDER
#include <cstdlib>
#include <memory>

#include "packages/Game.h"
#include "packages/Globe/Globe1.h"
#include "platform/assets/artwork_loader.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/services/memory_storage.h"
#include "platform/services/services.h"

namespace {

struct GamePage {
  std::unique_ptr<platform::Library> library;
  platform::HeadlessServices device;
  platform::MemoryStorage storage{std::string(game::Globe1::RECORD_NAME)};
  std::unique_ptr<platform::Stage> stage;
  std::unique_ptr<game::Game> game;
  std::string error;

  GamePage() {
    const char* dir = std::getenv("TR_BENCH_ASSETS");  // another artwork folder, when given
    platform::LoadResult r = platform::loadArtworkDir(dir ? dir : std::string(TR_SOURCE_DIR) + "/assets");
    if (!r.ok()) {
      error = r.errors.empty() ? "the artwork did not load" : r.errors.front();
      return;
    }
    library = std::make_unique<platform::Library>(std::move(*r.library));
    stage = std::make_unique<platform::Stage>(*library);
    game = std::make_unique<game::Game>(*stage, device.bundle(&storage), storage);
    stage->showMain();
    platform::ClipPtr main = stage->root().childAt(0);
    // Straight to the game page, as the continue face leads there, and let it settle.
    stage->run([&] { main->gotoAndStop("a6"); });
    for (int i = 0; i < 30; ++i) {
      stage->run([&] { device.deliver(); });
      stage->advance(1000.0 / 30);
    }
    if (main->currentLabel() != "a6") error = "the game page did not open";
  }
};

void BM_SoftwareGamePage800x480(benchmark::State& state) {
  GamePage page;
  if (!page.error.empty()) {
    state.SkipWithError(page.error.c_str());
    return;
  }
  platform::render::SoftwareCanvas canvas(800, 480);
  if (!canvas.ok()) {
    state.SkipWithError(canvas.error().c_str());
    return;
  }
  canvas.draw(*page.stage);  // texts are laid out once, as in a running game
  for (auto _ : state) {
    canvas.draw(*page.stage);
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = double(canvas.painter().trianglesLastFrame());
}
BENCHMARK(BM_SoftwareGamePage800x480)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
