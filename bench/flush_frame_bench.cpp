// The longest frame while the store flushes to a slow disk (every sync sleeps): the frame only hands a snapshot
// to the writer thread, so the disk's pace never shows in a frame (goal: the longest frame at most 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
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

using Clock = std::chrono::steady_clock;
double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The rest of a frame's time, so the run spans several whole writes of the slow disk.
constexpr auto framePause = std::chrono::milliseconds(2);

// Frames of a busy city; each frame writes the record and reports a quarter of a wall second, so a flush is due
// every fourth frame and the writer is always busy with one.
void LongestGameFrameDuringFlushes(benchmark::State& state) {
  TempData data;
  rc::GameTimeClock clock{1700000000};
  rc::Log log;
  log.quiet = true;
  rc::Haptics haptics;
  rc::Browser browser;
  rc::AppOptions options;
  options.dataDir = data.path;
  options.files = std::make_shared<SlowSyncDisk>();
  rc::App app(ridecityGame(), options, rc::HostServices{&clock, &log, &haptics, &browser});
  app.settings().setString("sv", ridecity::bench::busyCityText);
  app.start();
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

}  // namespace
