// Cost of writing the record: serialising it and storing the text under "sv" (goal: 5 us median).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

static void SavePrefs(benchmark::State& state) {
  ridecity::bench::BenchGame g;
  GameController& gc = g.gc();
  for (auto _ : state) {
    gc.SavePrefs();
    ++gc.sv.money;
  }
}
BENCHMARK(SavePrefs);

static void SaveToText(benchmark::State& state) {
  Save save;
  for (auto _ : state) {
    benchmark::DoNotOptimize(saveToText(save));
    ++save.money;
  }
}
BENCHMARK(SaveToText);
