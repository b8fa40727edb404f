// Cost of one car payout: the money, the refresh of all 27 shop rows and the record write (goal: 20 us median).
#include <benchmark/benchmark.h>

#include "BenchGame.h"

// A center car pays while the suburb is on screen, so no floating label is made.
static void GetCarMoney(benchmark::State& state) {
  ridecity::bench::BenchGame g;
  GameController& gc = g.gc();
  for (auto _ : state) {
    gc.GetCarMoney(7);
    if (gc.sv.money > 1000000000) gc.sv.money = 100000;
  }
}
BENCHMARK(GetCarMoney);
