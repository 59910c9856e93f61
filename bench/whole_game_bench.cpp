// The whole game played headless as the replay driver plays it, from the loader through a new
// game and the twelve routes to the score page, on simulated time: the wall time of one game,
// and how many seconds of game time pass per second of wall time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game_queries.h"
#include "app/headless_app.h"
#include "packages/Globe/Globe1.h"
#include "platform/assets/artwork_loader.h"
#include "platform/replay/parser.h"
#include "platform/replay/runner.h"
#include "platform/services/memory_storage.h"

namespace {

struct WholeGame {
  std::optional<platform::Library> library;
  platform::replay::Replay script;
  int rooms = 0;
  std::string error;
};

const WholeGame& wholeGame() {
  static const WholeGame game = [] {
    WholeGame g;
    platform::LoadResult art = platform::loadArtworkDir(std::string(TR_SOURCE_DIR) + "/assets");
    if (!art.ok()) {
      g.error = art.errors.empty() ? "the artwork does not load" : art.errors.front();
      return g;
    }
    g.library = *art.library;
    platform::replay::Vocabulary words = platform::replay::driverVocabulary();
    words.add(app::gameVocabulary());
    auto append = [&](const platform::replay::ParseResult& parsed) {
      if (!parsed.ok()) {
        if (g.error.empty()) g.error = parsed.errors.front();
        return;
      }
      g.script.commands.insert(g.script.commands.end(), parsed.script->commands.begin(), parsed.script->commands.end());
    };
    g.script.file = "whole game";
    append(platform::replay::parseReplay("timeout 10000\ntap play_btn\ntap next_btns\n", "new game", words));
    for (int level = 1; level <= 12; ++level) {
      const std::string name = std::string(TR_SOURCE_DIR) + "/tests/replays/routes/level" + (level < 10 ? "0" : "") +
                               std::to_string(level) + ".route";
      if (!std::filesystem::exists(name)) break;
      append(platform::replay::parseReplayFile(name, words));
      g.rooms = level;
    }
    append(platform::replay::parseReplay("expect screen == a7\n", "score page", words));
    return g;
  }();
  return game;
}

void BM_WholeGameHeadless(benchmark::State& state) {
  const WholeGame& game = wholeGame();
  if (!game.error.empty() || game.rooms < 12) {
    state.SkipWithError(game.error.empty() ? "not every room has its route yet" : game.error.c_str());
    return;
  }
  double gameMs = 0;
  for (auto _ : state) {
    platform::MemoryStorage storage{std::string(game::Globe1::RECORD_NAME)};
    app::HeadlessApp app(*game.library, storage, app::SessionSettings{});
    platform::replay::Runner runner(app);
    platform::replay::RunResult r = runner.run(game.script);
    if (!r.ok) {
      state.SkipWithError(r.message.c_str());
      return;
    }
    // The game clock, asked of the app after the run: a `restart` replaces the session and its
    // stage, so a Stage& taken before the run may point at freed memory by now.
    const platform::Stage& stage = app.stage();
    gameMs = stage.now();
    // The clock moves with the frame ticks; if the two disagree by more than a frame, the reading
    // is wrong and so would be the figure.
    const double tickedMs = double(stage.ticks()) * 1000.0 / stage.frameRate();
    if (!(std::abs(gameMs - tickedMs) <= 1000.0 / stage.frameRate())) {
      state.SkipWithError(("the game clock reads " + std::to_string(gameMs) + " ms after " +
                           std::to_string(stage.ticks()) + " frame ticks")
                              .c_str());
      return;
    }
    benchmark::DoNotOptimize(gameMs);
  }
  state.counters["game_s"] = gameMs / 1000;
  // Game seconds per wall second, over all iterations.
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(gameMs / 1000 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
