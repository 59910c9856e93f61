// Drawing speed of single rooms and close-ups in the software renderer, so that a room's artwork
// can be measured before and after it is redrawn: the room's scene (every long shot at its start)
// or one close-up, drawn alone as the stage's root, whole every frame. TR_BENCH_ASSETS names
// another artwork folder to compare with.
#include <benchmark/benchmark.h>

#if TR_HAVE_RENDER
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/assets/artwork_loader.h"
#include "platform/display/stage.h"
#include "platform/render/sdl/software_canvas.h"

namespace {

void drawSymbol(benchmark::State& state, const std::string& symbol) {
  const char* dir = std::getenv("TR_BENCH_ASSETS");
  platform::LoadResult r = platform::loadArtworkDir(dir ? dir : std::string(TR_SOURCE_DIR) + "/assets");
  if (!r.ok()) {
    state.SkipWithError(r.errors.empty() ? "the artwork did not load" : r.errors.front().c_str());
    return;
  }
  platform::Library library = std::move(*r.library);
  if (!library.find(symbol)) {
    state.SkipWithError(("no symbol " + symbol).c_str());
    return;
  }
  library.root = symbol;
  platform::Stage stage(library);
  stage.showMain();
  for (int i = 0; i < 3; ++i) stage.tick();
  platform::render::SoftwareCanvas canvas(800, 480);
  if (!canvas.ok()) {
    state.SkipWithError(canvas.error().c_str());
    return;
  }
  canvas.draw(stage);  // texts are laid out once, as in a running game
  for (auto _ : state) {
    canvas.draw(stage);
    benchmark::ClobberMemory();
  }
  state.counters["triangles"] = double(canvas.painter().trianglesLastFrame());
}

// The rooms and the close-ups that are drawn most in them.
const char* const kPages[] = {
    "Clip1",         "l1.M4Close",     "Clip2",          "l2.M16Close",   "Clip3",          "l3.M25Close",
    "Clip4",         "level4.Close30", "level4.Close32", "Clip5",         "level5.Close40", "level5.Close39",
    "Clip6",         "l6.Close47",     "l6.Close48",     "l6.Close52",    "Clip7",          "l7.M62Close",
    "l7.M60Close",   "Clip8",          "l8.M74Close",    "l8.M70Close",   "Clip9",          "l9.M75Close",
    "l9.M76Close",   "Clip10",         "l10.M84Close",   "Clip11",        "l11.M92Close",   "l11.M93Close",
    "l11.M94Close",  "l11.M95Close",   "l11.M96Close",   "l11.M97Close",  "l11.M98Close",   "l11.M99Close",
    "l11.M100Close", "l11.M101Close",  "Clip12",         "l12.M104Close", "l12.M105Close",  "l12.M106Close",
    "l12.M107Close", "l12.M108Close",  "l12.M109Close",  "in_14",         "in_15"};

const bool registered = [] {
  for (const char* page : kPages)
    benchmark::RegisterBenchmark((std::string("BM_SoftwareArt/") + page).c_str(), [page](benchmark::State& s) {
      drawSymbol(s, page);
    })->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
#endif
