// Cost of drawing one frame of the busy city with the real renderer on SDL's offscreen driver (Mesa's software
// GL): world, world labels and the shop interface, until the GL has finished; with the draw calls it made.
// Arguments: the level on screen (0 suburb, 2 metropolis), the window's width and height, and the zoom steps out.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchGame.h"
#include "platform/sdl/OffscreenContext.h"

namespace {

// Arguments: window width, height, metropolis (1) or suburb (0), detailed graphics (1) or plain (0).
void renderFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto context = rc::OffscreenContext::open(error);
  if (!context) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  const glm::ivec2 screen(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
  ridecity::bench::BenchGame bench;
  rc::App& app = *bench.game;
  app.setScreenSize(screen);
  app.scene().automation.call("Tab", {std::to_string(state.range(0))});
  for (int step = 0; step < state.range(3); ++step) app.scene().automation.call("MapController.ZoomButton", {"false"});
  // Five seconds of play: cars on the road, passengers walking, payouts shown, the camera settled.
  for (int i = 0; i < 300; ++i) app.frame(1.0f / 60.0f, 1.0f / 60.0f);
  // The first frames paint the sprites and glyphs; the steady cost is what matters.
  for (int i = 0; i < 3; ++i) context->draw(app.scene(), screen);
  context->finish();
  for (auto _ : state) {
    context->draw(app.scene(), screen);
    context->finish();
  }
  state.counters["draw_calls"] = context->renderer().drawCalls();
}
BENCHMARK(renderFrame)
    ->ArgNames({"level", "w", "h", "out"})
    ->Args({0, 540, 960, 0})
    ->Args({2, 540, 960, 0})
    ->Args({2, 540, 960, 3})
    ->Args({2, 1920, 1080, 0})
    ->Args({2, 1920, 1080, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
