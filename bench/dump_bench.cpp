// Cost of the state dump of a store with many keys (goal: linear in the keys, 100,000 keys well under a second).
#include <benchmark/benchmark.h>
#include <string>

#include "BenchGame.h"

static void DumpOfAStoreWithManyKeys(benchmark::State& state) {
  ridecity::bench::BenchGame g;
  for (int64_t k = 0; k < state.range(0); ++k) g.game->settings().setInt("key" + std::to_string(k), static_cast<int>(k));
  for (auto _ : state) benchmark::DoNotOptimize(g.game->dump());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(DumpOfAStoreWithManyKeys)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
