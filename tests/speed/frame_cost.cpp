// Plays a fixed stretch of frames of the fixed full city with only those frames counted by callgrind, so the
// frame cost check reads their instructions alone, the building of the scene left out.
//   frame_cost city|main   (run under valgrind --tool=callgrind --instr-atstart=no)
#include <cstdio>
#include <string>
#include <valgrind/callgrind.h>

#include "BenchGame.h"
#include "BusyCity.h"
#include "platform/ui/EventSystem.h"

namespace {

// Frames counted per stretch; "Main"'s stretch holds a pickup's drop and a tap every half second.
constexpr int countedFrames = 1200;

void countCity() {
  ridecity::bench::BusyCity city;
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < countedFrames; ++i) city.scene.frame(1.0f / 60.0f);
  CALLGRIND_STOP_INSTRUMENTATION;
}

void countMain() {
  ridecity::bench::BenchGame g;
  for (int i = 0; i < 600; ++i) g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
  CALLGRIND_START_INSTRUMENTATION;
  for (int i = 0; i < countedFrames; ++i) {
    if (i % 30 == 0) {
      g.game->pointer({rc::PointerInput::Phase::Down, 0, {270.0f, 640.0f}});
      g.game->pointer({rc::PointerInput::Phase::Up, 0, {270.0f, 640.0f}});
    }
    g.game->frame(1.0f / 60.0f, 1.0 / 60.0);
  }
  CALLGRIND_STOP_INSTRUMENTATION;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "city")
    countCity();
  else if (what == "main")
    countMain();
  else {
    std::fprintf(stderr, "usage: frame_cost city|main\n");
    return 2;
  }
  std::printf("%d frames\n", countedFrames);
  return 0;
}
