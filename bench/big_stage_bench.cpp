// A frame of a stage with 100,000 playing clips: every clip enters a new frame each tick, so each
// tick queues 100,000 frame arrivals, and waiting arrivals are told apart in constant time.
#include <benchmark/benchmark.h>

#include "platform/display/stage.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

static void BM_TickHundredThousandClips(benchmark::State& state) {
  const int clips = int(state.range(0));
  Library lib;
  Symbol spin = symbol("Spin", 2);
  rect(spin, 0, 0, 4, 4);
  lib.add(spin);
  Symbol main = symbol("Main", 1);
  for (int i = 0; i < clips; ++i) place(main, "Spin", "s" + std::to_string(i), 1, 1, i % 800, (i / 800) % 480);
  lib.add(main);
  lib.root = "Main";
  Stage stage(lib);
  stage.showMain();
  stage.handleEvent([] {});
  for (auto _ : state) stage.tick();
  state.counters["clips"] = clips;
}
BENCHMARK(BM_TickHundredThousandClips)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
