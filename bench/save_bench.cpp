// Saving happens on the game's only thread when the player taps home or the
// app goes to the background, so it has to be quick even with its fsyncs.

#include <benchmark/benchmark.h>

#include <exception>
#include <optional>
#include <string>

#include "app/temp_folder.h"
#include "packages/Globe/Globe1.h"
#include "platform/services/file_storage.h"

namespace {

// A folder of the benchmark's own; none (the run skipped, saying why) when it cannot be made.
std::optional<app::TempFolder> benchFolder(benchmark::State& state) {
  try {
    return std::optional<app::TempFolder>(std::in_place, "twelve-rooms-bench");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return std::nullopt;
  }
}

// A game late in play: many flags set, a full inventory, a fractional countdown.
void playLate(game::Globe1& g) {
  for (int k = 1; k <= 100; ++k) g.ObjectTakeArr[k] = 1;
  for (int k = 1; k <= 200; ++k) g.HitProcessArr[k] = 1;
  for (int k = 1; k <= 40; ++k) g.array.push_back(k);
  g.timeCnt = 477.5;
  g.score = 123456;
  g.ZoomCheckFun(1);
}

void BM_SaveFunDurable(benchmark::State& state) {
  std::optional<app::TempFolder> folder = benchFolder(state);
  if (!folder) return;
  platform::FileStorage storage(folder->path(), std::string(game::Globe1::RECORD_NAME));
  game::Globe1 g(storage);
  playLate(g);
  for (auto _ : state) {
    g.score += 7;
    auto result = g.SAVEFUN();
    if (!result.ok) {
      state.SkipWithError(result.message.c_str());
      break;
    }
  }
}
BENCHMARK(BM_SaveFunDurable)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The same record without the disk, to tell encoding cost from sync cost.
void BM_SaveRecordEncodeOnly(benchmark::State& state) {
  std::optional<app::TempFolder> folder = benchFolder(state);
  if (!folder) return;
  platform::FileStorage storage(folder->path(), std::string(game::Globe1::RECORD_NAME));
  game::Globe1 g(storage);
  playLate(g);
  for (auto _ : state) {
    auto encoded = platform::encodeRecord(g.toRecord());
    benchmark::DoNotOptimize(encoded.text.data());
  }
}
BENCHMARK(BM_SaveRecordEncodeOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
