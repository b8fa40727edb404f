// What the sound costs: a frame of the full city heard through OpenAL (its null device mixes and drops what it
// hears) against one with Sound and Music off, and the start of the game up to its first frame with a device and
// without one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "BenchGame.h"
#include "platform/openal/OpenAlAudio.h"

namespace {

std::unique_ptr<rc::OpenAlAudio> mixingAudio(rc::Log& log) {
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  return std::make_unique<rc::OpenAlAudio>(log, [](const std::string& name) {
    std::ifstream in(std::string(RIDECITY_SOUNDS_DIR) + "/" + name + ".wav", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
}

void runCity(benchmark::State& state, ridecity::bench::BenchGame& g) {
  // Let passengers set off and cars start driving (and paying, and clinking) first.
  for (int i = 0; i < 600; ++i) g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
  for (auto _ : state) g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
}

}  // namespace

static void MainFrameSoundOn(benchmark::State& state) {
  rc::Log log;
  log.quiet = true;
  auto audio = mixingAudio(log);
  ridecity::bench::BenchGame g(audio.get());
  runCity(state, g);
}
BENCHMARK(MainFrameSoundOn)->Repetitions(5)->ReportAggregatesOnly(true);

static void MainFrameSoundOff(benchmark::State& state) {
  rc::Log log;
  log.quiet = true;
  auto audio = mixingAudio(log);
  ridecity::bench::BenchGame g(audio.get(), R"({"haptics":true,"sound":false,"music":false})");
  runCity(state, g);
}
BENCHMARK(MainFrameSoundOff)->Repetitions(5)->ReportAggregatesOnly(true);

static void StartWithSound(benchmark::State& state) {
  for (auto _ : state) {
    rc::Log log;
    log.quiet = true;
    auto audio = mixingAudio(log);
    ridecity::bench::BenchGame g(audio.get());
    g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
  }
}
BENCHMARK(StartWithSound)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

static void StartWithoutSound(benchmark::State& state) {
  for (auto _ : state) {
    ridecity::bench::BenchGame g;
    g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
  }
}
BENCHMARK(StartWithoutSound)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
