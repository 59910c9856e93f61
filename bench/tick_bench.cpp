// One frame tick of a busy scene: 500 clips, 50 of them playing, 20 frame actions a tick.
#include <benchmark/benchmark.h>

#include "platform/display/stage.h"
#include "tests/unit/support/symbols.h"

using namespace platform;
using namespace testing_support;

static void BM_TickBusyScene(benchmark::State& state) {
  Library lib;
  Symbol still = symbol("Still", 2);
  still.stopFrames = {1};
  rect(still, 0, 0, 20, 20);
  lib.add(still);
  Symbol spin = symbol("Spin", 10);
  rect(spin, 0, 0, 20, 20);
  lib.add(spin);
  Symbol group = symbol("Group", 1);  // 10 children: one playing
  place(group, "Spin", "s0", 1, 1);
  for (int i = 1; i < 10; ++i) place(group, "Still", "c" + std::to_string(i), 1, 1, i * 5, 0);
  lib.add(group);
  Symbol main = symbol("Main", 1);
  for (int g = 0; g < 50; ++g) place(main, "Group", "g" + std::to_string(g), 1, 1, g * 10, g * 5);
  lib.add(main);
  lib.root = "Main";
  Stage stage(lib);
  ClipPtr m = stage.showMain();
  int actions = 0;
  // Twenty of the playing clips run an action on every frame.
  for (int g = 0; g < 20; ++g) {
    ClipPtr s = m->find("g" + std::to_string(g) + "/s0");
    for (int f = 1; f <= 10; ++f) s->addFrameScript(f, [&] { ++actions; });
  }
  stage.handleEvent([] {});
  actions = 0;
  for (auto _ : state) stage.tick();
  state.counters["actions_per_tick"] = benchmark::Counter(double(actions) / double(state.iterations()));
}
BENCHMARK(BM_TickBusyScene);
