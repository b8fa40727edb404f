// Cost of drawing one frame of the busy city with the real renderer at 540 x 960 on SDL's offscreen driver
// (Mesa's software GL): world, world labels and the shop interface, until the GL has finished.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "BenchGame.h"
#include "platform/sdl/OffscreenContext.h"

namespace {

void renderFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  auto context = rc::OffscreenContext::open(error);
  if (!context) {
    state.SkipWithError(("no offscreen GL context: " + error).c_str());
    return;
  }
  ridecity::bench::BenchGame bench;
  rc::App& app = *bench.game;
  app.setScreenSize({540, 960});
  // Five seconds of play: cars on the road, passengers walking, payouts shown.
  for (int i = 0; i < 300; ++i) app.frame(1.0f / 60.0f, 1.0f / 60.0f);
  // The first frames paint the sprites and glyphs; the steady cost is what matters.
  for (int i = 0; i < 3; ++i) context->draw(app.scene(), {540, 960});
  context->finish();
  for (auto _ : state) {
    context->draw(app.scene(), {540, 960});
    context->finish();
  }
}
BENCHMARK(renderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(5);

}  // namespace
