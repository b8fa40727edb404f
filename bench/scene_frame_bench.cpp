// Cost of one frame of "Main" with every car bought.
#include <benchmark/benchmark.h>

#include "BenchGame.h"

static void MainFrame(benchmark::State& state) {
  ridecity::bench::BenchGame g;
  // Let passengers set off and cars start driving first.
  for (int i = 0; i < 600; ++i) g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
  for (auto _ : state) g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
}
BENCHMARK(MainFrame);
