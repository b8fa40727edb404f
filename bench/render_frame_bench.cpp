// Cost of drawing one frame of the busy city with the real renderer on SDL's offscreen driver (Mesa's software GL):
// world, world labels and the shop interface, until the GL has finished. Over the suburb at 540 x 960, and over the
// busy metropolis at 540 x 960 and 1920 x 1080 with the detailed graphics on and off side by side.
#include <benchmark/benchmark.h>

#include <cstdlib>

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
  ridecity::bench::BenchGame bench;
  rc::App& app = *bench.game;
  const glm::ivec2 screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  app.setScreenSize(screen);
  app.context().detailedGraphics = state.range(3) != 0;
  if (state.range(2) != 0) bench.gc().shop.Tab(2);
  // Five seconds of play: cars on the road, passengers walking, payouts shown.
  for (int i = 0; i < 300; ++i) app.frame(1.0f / 60.0f, 1.0f / 60.0f);
  // The first frames paint the sprites and glyphs; the steady cost is what matters.
  for (int i = 0; i < 3; ++i) context->draw(app.scene(), screen);
  context->finish();
  for (auto _ : state) {
    context->draw(app.scene(), screen);
    context->finish();
  }
}
BENCHMARK(renderFrame)
    ->ArgNames({"w", "h", "metropolis", "detailed"})
    ->Args({540, 960, 0, 1})
    ->Args({540, 960, 0, 0})
    ->Args({540, 960, 1, 1})
    ->Args({540, 960, 1, 0})
    ->Args({1920, 1080, 1, 1})
    ->Args({1920, 1080, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(5);

}  // namespace
