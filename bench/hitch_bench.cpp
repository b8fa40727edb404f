// The slowest of 36,000 frames of "Main" (ten game minutes at 60 frames a second) in a busy city: pickups
// dropping and taken, a tap every half second, the boost, and a level change every half minute. Goal: the
// slowest frame at most 1 ms on the desktop. Each frame is timed by the thread's own processor time, which a
// machine shared with other work does not stretch by switching away; the wall-clock slowest is reported beside.
// The counters say which frame it was and what the frames cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "BenchGame.h"
#include "platform/core/Scene.h"
#include "platform/physics/Camera.h"
#include "platform/ui/EventSystem.h"
#include "rewards/BonusBucks.h"

namespace {

constexpr int framesPlayed = 36000;

// Milliseconds of processor time this thread has used.
double threadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

void tap(rc::App& game, glm::vec2 at) {
  game.pointer({rc::PointerInput::Phase::Down, 0, at});
  game.pointer({rc::PointerInput::Phase::Up, 0, at});
}

// Taps the pickup on the map, if one is waiting, where the camera shows it; says whether there was one.
bool takePickup(rc::App& game) {
  rc::Scene& scene = game.scene();
  for (BonusBucks* pickup : scene.findComponents<BonusBucks>()) {
    if (pickup->got) continue;
    const rc::Camera* camera = scene.mainCamera()->get<rc::Camera>();
    tap(game, glm::vec2(camera->worldToScreenPoint(pickup->transform().position(), game.scene().app().screenSize)));
    return true;
  }
  return false;
}

void SlowestMainFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ridecity::bench::BenchGame g;
    rc::App& game = *g.game;
    auto& automation = game.scene().automation;
    int pickupsTapped = 0;
    std::vector<double> times;
    times.reserve(framesPlayed);
    double slowestWall = 0.0;
    state.ResumeTiming();
    for (int frame = 0; frame < framesPlayed; ++frame) {
      if (frame % 30 == 0) tap(game, {270.0f, 640.0f});
      if (frame % 60 == 15) pickupsTapped += takePickup(game);
      // The panel a pickup or the boost opens is closed at once, as a player in a hurry would.
      if (frame % 60 == 45)
        for (const char* panel : {"BonusMoneyPanel", "BonusGemPanel", "MaxSpeedPanel"})
          if (const rc::Object* shown = game.scene().find(panel); shown && shown->activeSelf())
            automation.call(std::string("Close") + panel, {});
      if (frame % 1800 == 900) automation.call("Tab", {std::to_string(frame / 1800 % 3)});
      if (frame % 7200 == 100) {
        automation.set("sv.gems", "100");
        automation.call("OpenMaxSpeed", {});
        automation.call("MaxSpeedButton2", {});
      }
      const auto wallStart = std::chrono::steady_clock::now();
      const double start = threadMilliseconds();
      game.frame(1.0f / 60.0f, 1.0 / 60.0);
      times.push_back(threadMilliseconds() - start);
      slowestWall = std::max(
          slowestWall, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count());
    }
    state.PauseTiming();
    const auto slowest = std::max_element(times.begin(), times.end());
    state.counters["slowest_ms"] = *slowest;
    state.counters["slowest_frame"] = double(slowest - times.begin());
    state.counters["slowest_wall_ms"] = slowestWall;
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    state.counters["p999_ms"] = sorted[sorted.size() * 999 / 1000];
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["pickups_tapped"] = pickupsTapped;
    state.ResumeTiming();
  }
}
BENCHMARK(SlowestMainFrame)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
