// The replay check of 10 minutes of play in a busy city (every car bought, a tap every half second, a
// purchase every half minute): how long a bug report's replay takes to prove it matches. Goal: at most 1 s.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchGame.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"

namespace {

rc::Replay recordTenMinutes() {
  const std::string file = (std::filesystem::temp_directory_path() / "ridecity-replay-bench.replay").string();
  {
    rc::GameTimeClock clock{1700000000};
    rc::Log log;
    log.quiet = true;
    rc::Haptics haptics;
    rc::Browser browser;
    rc::ReplayRecorder recorder(file, rc::ReplayHeader{rc::replayFormatVersion, 1, false, 1700000000, "Main"});
    rc::AppOptions options;
    options.firstScene = "Main";
    rc::App app(ridecityGame(), options, rc::HostServices{&clock, &log, &haptics, &browser});
    app.settings().setString("sv", ridecity::bench::busyCityText);
    app.startRecording(recorder);
    app.start();
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 600 * 60; ++frame) {
      if (frame % 30 == 0) {
        app.pointer({rc::PointerInput::Phase::Down, 0, {270.0f, 300.0f}});
        app.pointer({rc::PointerInput::Phase::Up, 0, {270.0f, 300.0f}});
      }
      if (frame % 1800 == 0) {
        const std::vector<std::string> car{std::to_string(frame / 1800 % 5)};
        recorder.call("Buy", car);
        app.scene().automation.call("Buy", car);
      }
      app.frame(dt, dt);
    }
    recorder.finish(app);
  }
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(file.c_str());
  return *rc::parseReplay(text.str());
}

void ReplayTenMinutes(benchmark::State& state) {
  const rc::Replay replay = recordTenMinutes();
  rc::Log log;
  log.quiet = true;
  for (auto _ : state) {
    const rc::ReplayResult result = rc::playReplay(ridecityGame(), replay, rc::ConfigValues{}, log);
    if (!result.matched) state.SkipWithError(result.error.c_str());
    benchmark::DoNotOptimize(result.checks);
  }
}
BENCHMARK(ReplayTenMinutes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
