// The longest frame while the store flushes to a slow disk (every sync sleeps): the frame only hands the changes
// to the writer thread, which builds the file's text, so neither the disk's pace nor the store's size shows in a
// frame (goal: the longest frame at most 1 ms, with a 10 MB entry or 200,000 keys in the store too, and the
// settings panel's reset at most 1 ms of its frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

#include "BenchGame.h"
#include "platform/services/DiskFileSystem.h"

namespace {

// The real disk, with every sync taking as long as it does on a loaded machine.
class SlowSyncDisk : public rc::DiskFileSystem {
public:
  std::string sync(const std::string& path) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    return rc::DiskFileSystem::sync(path);
  }
};

// A fresh temp folder, removed at the end.
struct TempData {
  TempData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ridecity-bench-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempData() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

// "Main" over a busy city, its store on the slow disk in a fresh folder.
struct SlowDiskGame {
  SlowDiskGame() {
    log.quiet = true;
    rc::AppOptions options;
    options.dataDir = data.path;
    options.firstScene = "Main";
    options.files = std::make_shared<SlowSyncDisk>();
    app = std::make_unique<rc::App>(ridecityGame(), options, rc::HostServices{&clock, &log, &haptics, &browser});
    app->settings().setString("sv", ridecity::bench::busyCityText);
    app->start();
  }
  TempData data;
  rc::GameTimeClock clock{1700000000};
  rc::Log log;
  rc::Haptics haptics;
  rc::Browser browser;
  std::unique_ptr<rc::App> app;
};

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The rest of a frame's time, so the run spans several whole writes of the slow disk.
constexpr auto framePause = std::chrono::milliseconds(2);

// Frames of a busy city; each frame writes the record and reports a quarter of a wall second, so a flush is due
// every fourth frame and the writer is always busy with one.
void LongestGameFrameDuringFlushes(benchmark::State& state) {
  SlowDiskGame game;
  rc::App& app = *game.app;
  GameController& gc = *app.scene().findComponent<GameController>();
  double longest = 0.0;
  int frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 240; ++i, ++frames) {
      const auto start = Clock::now();
      ++gc.sv.money;
      gc.SavePrefs();
      app.frame(1.0f / 60.0f, 0.25);
      longest = std::max(longest, millisecondsSince(start));
      std::this_thread::sleep_for(framePause);
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["frames"] = frames;
  state.counters["flushes"] = app.settings().flushCount();
  app.quit();
}
BENCHMARK(LongestGameFrameDuringFlushes)->Iterations(1)->Unit(benchmark::kMillisecond);

// The store's own share of such a frame: a write and the tick that hands the snapshot over.
void LongestStoreFrameDuringFlushes(benchmark::State& state) {
  TempData data;
  rc::SettingsStore store(data.path, nullptr, std::make_shared<SlowSyncDisk>());
  const std::string record(200, 'r');
  double longest = 0.0;
  int frames = 0;
  for (auto _ : state) {
    for (int i = 0; i < 240; ++i, ++frames) {
      const auto start = Clock::now();
      store.setString("sv", record + std::to_string(frames));
      store.tick(0.25);
      longest = std::max(longest, millisecondsSince(start));
      std::this_thread::sleep_for(framePause);
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["flushes"] = store.flushCount();
  store.waitForDisk();
}
BENCHMARK(LongestStoreFrameDuringFlushes)->Iterations(1)->Unit(benchmark::kMillisecond);

// A store read from a file that holds a large entry the game does not know (state.range(0): 0 for one of
// 10 MB, 1 for 200,000 small keys), then a record written every frame.
void LongestStoreFrameWithALargeStore(benchmark::State& state) {
  TempData data;
  {
    rc::SettingsStore writer(data.path, nullptr);
    if (state.range(0) == 0)
      writer.setString("sideloaded", std::string(10u << 20, 'z'));
    else
      for (int i = 0; i < 200000; ++i) writer.setInt("key" + std::to_string(i), i);
    writer.flush();
    writer.waitForDisk(60.0);
  }
  rc::SettingsStore store(data.path, nullptr, std::make_shared<SlowSyncDisk>());
  const std::string record(200, 'r');
  double longest = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < 240; ++i) {
      const auto start = Clock::now();
      store.setString("sv", record + std::to_string(i));
      store.tick(0.25);
      longest = std::max(longest, millisecondsSince(start));
      std::this_thread::sleep_for(framePause);
    }
  }
  state.counters["longest_frame_ms"] = longest;
  state.counters["flushes"] = store.flushCount();
  store.waitForDisk(60.0);
}
BENCHMARK(LongestStoreFrameWithALargeStore)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The settings panel's reset on a slow disk: the copy of the old progress goes to the writer with the new record,
// so the call costs the frame no disk time.
void ResetOnASlowDisk(benchmark::State& state) {
  SlowDiskGame game;
  rc::App& app = *game.app;
  double longest = 0.0;
  for (auto _ : state) {
    for (int i = 0; i < 5; ++i) {
      app.frame(1.0f / 60.0f, 0.25);
      const auto start = Clock::now();
      app.scene().findComponent<GameController>()->resetProgress();
      longest = std::max(longest, millisecondsSince(start));
      app.frame(1.0f / 60.0f, 1.0);
    }
  }
  state.counters["longest_reset_ms"] = longest;
  app.quit();
}
BENCHMARK(ResetOnASlowDisk)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
