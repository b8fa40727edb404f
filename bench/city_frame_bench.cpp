// Cost of one frame of the full city: three levels with their scenery, 22 cars driving and their passengers.
#include <benchmark/benchmark.h>

#include "BusyCity.h"

namespace {

using ridecity::bench::BusyCity;

// One whole scene frame: the engine's sweep over every component (scenery included) and the traffic.
void CityFrame(benchmark::State& state) {
  BusyCity city;
  for (auto _ : state) city.scene.frame(1.0f / 60.0f);
  int driving = 0;
  for (Car* car : city.hub->cars) driving += car->goAnimBool;
  state.counters["components"] = double(city.scene.findComponents<rc::Component>().size());
  state.counters["driving"] = driving;
  state.counters["passengers"] = double(city.scene.findComponents<Human>().size());
}
BENCHMARK(CityFrame)->Repetitions(5)->ReportAggregatesOnly(true);

// The same frame with the scenery removed: the traffic, the car bodies and the markers only. The difference to
// CityFrame is the engine's per-frame sweep over the scenery's renderers, which have no frame work of their own.
void CityFrameWithoutScenery(benchmark::State& state) {
  BusyCity city;
  for (int level = 0; level < 3; ++level) city.scene.destroy(*city.scene.find("Scenery[" + std::to_string(level) + "]"));
  city.scene.frame(1.0f / 60.0f);
  for (auto _ : state) city.scene.frame(1.0f / 60.0f);
  state.counters["components"] = double(city.scene.findComponents<rc::Component>().size());
}
BENCHMARK(CityFrameWithoutScenery)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
