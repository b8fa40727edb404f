// Headless game-seconds per wall-second of "Main" with every car bought: how fast scripted sessions and
// balancing runs go.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

namespace {

// state.range(0): frames per game second (60 is the headless default, 20 the scripted checks' --dt 0.05).
void CitySpeed(benchmark::State& state) {
  ridecity::bench::BenchGame g;
  const float dt = 1.0f / float(state.range(0));
  for (int i = 0; i < 600; ++i) g.game->frame(dt, dt);
  double gameSeconds = 0.0;
  for (auto _ : state) {
    // One game minute per iteration.
    for (int i = 0; i < state.range(0) * 60; ++i) g.game->frame(dt, dt);
    gameSeconds += 60.0;
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(CitySpeed)->Arg(60)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
