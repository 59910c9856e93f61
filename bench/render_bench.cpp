// Drawing speed of the software renderer (the pictures', and the window's on a machine without a
// graphics device): a full game page of the real artwork at 800 x 480, room 1 as a new game
// shows it, redrawn whole every frame (and once on a new canvas, as a page first shown).
#include <benchmark/benchmark.h>

#if TR_HAVE_RENDER
#include <cstdlib>
#include <string>

#include "bench/bench_game.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/display/stage.h"
#include "platform/render/draw_tree.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/replay/clip_paths.h"
#include "platform/replay/tap_check.h"

namespace {

// The shared bench game, on another artwork folder when TR_BENCH_ASSETS names one.
struct GamePage : bench::BenchGame {
  GamePage() : BenchGame(std::getenv("TR_BENCH_ASSETS")) {
    if (!error.empty()) return;
    game->shell->start();
    // To the game page as a player gets there: the loader, play, the instructions, room 1.
    if (!until("a2") || !tap("play_btn") || !until("a3") || !tap("next_btns") || !until("a6")) return;
    frames(60);  // let the room settle
  }

  bool until(const std::string& label) {
    platform::ClipPtr main = platform::replay::mainClip(*stage);
    for (int i = 0; i < 30 * 20 && main; ++i) {
      if (main->currentLabel() == label && !platform::replay::inputLocked(*stage)) return true;
      frame();
    }
    error = "the game did not reach its page " + label;
    return false;
  }
  bool tap(const std::string& path) {
    platform::replay::TapCheck t = platform::replay::checkTap(*stage, path, platform::replay::TapNeed::Handler);
    if (!t.ready) {
      error = "cannot tap " + path + ": " + t.reason;
      return false;
    }
    stage->pointerDown(t.point);
    stage->pointerUp(t.point);
    frame();
    return true;
  }
};

void drawStage(benchmark::State& state, platform::Stage& stage) {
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
void drawPage(benchmark::State& state, GamePage& page) {
  if (!page.error.empty()) {
    state.SkipWithError(page.error.c_str());
    return;
  }
  drawStage(state, *page.stage);
}
void BM_SoftwareGamePage800x480(benchmark::State& state) {
  GamePage page;
  drawPage(state, page);
}
BENCHMARK(BM_SoftwareGamePage800x480)->Unit(benchmark::kMillisecond);

// The same page on a canvas that has kept nothing from an earlier frame (a page first shown):
// its texts laid out, its figures made into triangles and their rows worked out anew.
void BM_SoftwareGamePageFirstFrame800x480(benchmark::State& state) {
  GamePage page;
  if (!page.error.empty()) {
    state.SkipWithError(page.error.c_str());
    return;
  }
  for (auto _ : state) {
    platform::render::SoftwareCanvas canvas(800, 480);
    if (!canvas.ok()) {
      state.SkipWithError(canvas.error().c_str());
      return;
    }
    canvas.draw(*page.stage);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SoftwareGamePageFirstFrame800x480)->Unit(benchmark::kMillisecond);

// The same page with a close-up open over the room (room 1's tile lock): more layers to draw.
void BM_SoftwareCloseUp800x480(benchmark::State& state) {
  GamePage page;
  if (page.error.empty() && page.tap("MainGameMc/Clip1/m1")) page.frames(30);
  drawPage(state, page);
}
BENCHMARK(BM_SoftwareCloseUp800x480)->Unit(benchmark::kMillisecond);

// The tree walk alone of a redraw of what changed (a painter that draws nothing), as the browser
// pays it at every drawn frame: room 1 with one item moving a pixel to and fro, and the same
// page drawn whole.
struct NoPainter final : platform::render::Painter {
  size_t figures = 0;
  void shape(const platform::Shape&, const platform::Matrix&, double) override { ++figures; }
  void text(const platform::render::TextRun&, const platform::Matrix&, double) override { ++figures; }
  void lines(const platform::Graphics&, const platform::Matrix&, double) override { ++figures; }
  void pushMask(const std::vector<platform::render::MaskPart>&) override {}
  void popMask() override {}
  void beginHalo(const platform::Glow&, double) override {}
  void endHalo() override {}
};
void walkRedraws(benchmark::State& state, bool whole) {
  GamePage page;
  platform::ClipPtr item =
      page.error.empty() ? platform::replay::mainClip(*page.stage)->find("MainGameMc/Clip1/obj1_0") : nullptr;
  if (!item) {
    state.SkipWithError(page.error.empty() ? "room 1 has no obj1_0" : page.error.c_str());
    return;
  }
  NoPainter painter;
  platform::render::Redraw last;
  platform::Matrix view = platform::render::exactFit(800, 480, 800, 480);
  platform::render::drawStageChanges(*page.stage, painter, view, true, last);
  double dx = 1;
  size_t frames = 0;
  painter.figures = 0;
  for (auto _ : state) {
    page.stage->handleEvent([&] { item->setX(item->x() + dx); });
    dx = -dx;
    if (whole) last.wholeNext();
    benchmark::DoNotOptimize(platform::render::drawStageChanges(*page.stage, painter, view, true, last));
    ++frames;
  }
  state.counters["figures"] = frames ? double(painter.figures) / double(frames) : 0;
}
// The same walk at the frames a close-up open over room 1 draws by itself (its lights and the
// timer), each game frame stepped outside the timing.
void BM_RedrawWalkCloseUpFrames(benchmark::State& state) {
  GamePage page;
  if (page.error.empty() && page.tap("MainGameMc/Clip1/m7")) page.frames(45);
  if (!page.error.empty()) {
    state.SkipWithError(page.error.c_str());
    return;
  }
  NoPainter painter;
  platform::render::Redraw last;
  platform::Matrix view = platform::render::exactFit(800, 480, 800, 480);
  platform::render::drawStageChanges(*page.stage, painter, view, true, last);
  size_t drawn = 0;
  painter.figures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    page.frame();
    state.ResumeTiming();
    if (!platform::render::drawStageChanges(*page.stage, painter, view, true, last).empty()) ++drawn;
  }
  state.counters["drawn"] = benchmark::Counter(double(drawn), benchmark::Counter::kAvgIterations);
  state.counters["figures"] = drawn ? double(painter.figures) / double(drawn) : 0;
}
BENCHMARK(BM_RedrawWalkCloseUpFrames)->Unit(benchmark::kMicrosecond);
void BM_RedrawWalkOneItemMoving(benchmark::State& state) { walkRedraws(state, false); }
BENCHMARK(BM_RedrawWalkOneItemMoving)->Unit(benchmark::kMicrosecond);
void BM_RedrawWalkWhole(benchmark::State& state) { walkRedraws(state, true); }
BENCHMARK(BM_RedrawWalkWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
#endif
