// One frame tick of room 8 with the arcade open: while the ball catcher runs, every tick moves
// the catcher and six balls with up to six shape-exact overlap tests each; once it is stopped
// the same close-up ticks without them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_game.h"
#include "packages/Globe/Globe1.h"
#include "packages/Level_Class/Level8.h"
#include "packages/Main_Game/GameClass.h"
#include "platform/replay/clip_paths.h"

namespace {

struct Arcade : bench::BenchGame {
  platform::ClipPtr closeUp;

  Arcade() {
    if (!error.empty()) return;
    game->shell->start();
    platform::ClipPtr main = game->shell->GAMEMC;
    // Past the loader to the play page, then room 8 with the game card in.
    for (int i = 0; i < 300 && main->currentLabel() != "a2"; ++i) frame();
    stage->handleEvent([&] {
      for (int level = 1; level <= 7; ++level) game->globe->GLOBE_ARR[size_t(level)] = 1;
      game->globe->GLOBE_ARR[8] = 0;
      game->globe->HitProcessArr[142] = 1;
      main->gotoAndStop("a6");
    });
    frames(30);
    // A tap on the arcade, as a finger would.
    platform::ClipPtr m70 = platform::replay::findClip(*stage, "MainGameMc/Clip8/m70").clip;
    if (!m70) {
      error = "room 8 did not start";
      return;
    }
    const platform::Rect b = m70->worldBounds();
    const platform::Point at{b.x + b.w / 2, b.y + b.h / 2};
    stage->pointerDown(at);
    stage->pointerUp(at);
    frame();
    closeUp = platform::replay::findClip(*stage, "MainGameMc/Clip8/m70/m70_1").clip;
    if (!closeUp || closeUp->currentLabel() != "a2") error = "the ball catcher did not start";
  }
};

void tickArcade(benchmark::State& state, bool running) {
  Arcade arcade;
  if (!arcade.error.empty()) {
    state.SkipWithError(arcade.error.c_str());
    return;
  }
  auto& level = dynamic_cast<game::Level8&>(arcade.game->level(8));
  if (!running) level.RemoveFun();
  for (auto _ : state) arcade.stage->tick();
  state.counters["balls_moving"] = level.M70_CLIP ? game::Level8::M70_BALLS : 0;
}

void BM_ArcadeTickWithBallCatcher(benchmark::State& state) { tickArcade(state, true); }
void BM_ArcadeTickBallCatcherStopped(benchmark::State& state) { tickArcade(state, false); }

}  // namespace

BENCHMARK(BM_ArcadeTickWithBallCatcher);
BENCHMARK(BM_ArcadeTickBallCatcherStopped);
