// A game played in the real window, with its own uneven frame times and mouse input, replays headless with
// every checksum matching.
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

#include "game/GameController.h"
#include "game/shop/Item.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/sdl/DesktopRun.h"
#include "platform/services/Log.h"
#include "platform/ui/Canvas.h"
#include "scenes/Game.h"

namespace rc {
namespace {

// Mouse events in window coordinates, pushed one per timer tick while the window plays live.
struct MouseScript {
  std::vector<SDL_Event> events;
  std::atomic<size_t> next{0};
};

SDL_Event mouse(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(at.x);
    e.motion.y = static_cast<Sint32>(at.y);
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(at.x);
    e.button.y = static_cast<Sint32>(at.y);
  }
  return e;
}

Uint32 pushNext(Uint32 interval, void* data) {
  auto* script = static_cast<MouseScript*>(data);
  const size_t i = script->next++;
  if (i >= script->events.size()) return 0;
  SDL_Event e = script->events[i];
  SDL_PushEvent(&e);
  return interval;
}

TEST(DesktopReplay, AGamePlayedInTheWindowReplaysHeadlessWithEveryChecksumMatching) {
  // A folder of this process's own: suites of other checkouts may run this test at the same moment.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("ridecity-desktop-replay-test-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "window.replay").string();
  const ReplayHeader header{replayFormatVersion, 3, false, 1714564800, "Main"};
  Log log;
  log.quiet = true;
  ReplayRecorder recorder(file, header);
  DesktopOptions options;
  options.app.dataDir = (dir / "data").string();
  options.app.firstScene = header.startScene;
  options.app.seed = header.seed;
  options.app.screen = {270, 480};
  options.clockStart = header.clockStart;
  options.seconds = 2.5;
  options.recorder = &recorder;
  std::string error;
  auto run = DesktopRun::open(ridecityGame(), options, log, error);
  ASSERT_TRUE(run) << error;

  // Window points of the first car's BUY button and of the city; the window may be smaller than its pixels.
  Scene& scene = run->app().scene();
  auto* gc = scene.findComponent<GameController>();
  ASSERT_TRUE(gc);
  const glm::vec2 pixels(run->app().context().screenSize);
  const glm::vec2 window(270.0f, 480.0f);
  auto toWindow = [&](glm::vec2 screen) {
    return glm::vec2(screen.x * window.x / pixels.x, window.y - screen.y * window.y / pixels.y);
  };
  const Canvas* canvas = scene.findComponent<Canvas>();
  const auto* buyRect = gc->Items[0]->ButtonImage->object().get<RectTransform>();
  const glm::vec2 buy = toWindow(canvas->canvasToScreen(buyRect->canvasRect().center()));
  const glm::vec2 city(135.0f, 110.0f);
  MouseScript script;
  script.events = {mouse(SDL_MOUSEBUTTONDOWN, buy), mouse(SDL_MOUSEBUTTONUP, buy),
                   mouse(SDL_MOUSEBUTTONDOWN, city), mouse(SDL_MOUSEBUTTONUP, city),
                   mouse(SDL_MOUSEBUTTONDOWN, city), mouse(SDL_MOUSEMOTION, city + glm::vec2(20, 5)),
                   mouse(SDL_MOUSEMOTION, city + glm::vec2(45, 10)), mouse(SDL_MOUSEBUTTONUP, city + glm::vec2(45, 10)),
                   mouse(SDL_MOUSEBUTTONDOWN, city), mouse(SDL_MOUSEBUTTONUP, city)};
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
  const SDL_TimerID timer = SDL_AddTimer(150, pushNext, &script);
  EXPECT_EQ(run->play(), 0);
  SDL_RemoveTimer(timer);
  // The click reached the shop through the window's own input.
  EXPECT_EQ(gc->sv.items[0], 1);
  run.reset();

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  auto replay = parseReplay(text.str(), &why);
  ASSERT_TRUE(replay) << why;
  std::set<float> frameTimes;
  int pointers = 0;
  for (const auto& s : replay->steps) {
    if (s.kind == ReplayStep::Kind::Frames) frameTimes.insert(s.dt);
    pointers += s.kind == ReplayStep::Kind::Pointer;
  }
  EXPECT_GT(frameTimes.size(), 3u) << "live frames should take their own, uneven times";
  EXPECT_GE(pointers, 8);

  const ReplayResult result = playReplay(ridecityGame(), *replay, ConfigValues{}, log);
  EXPECT_TRUE(result.matched) << result.error;
  EXPECT_GE(result.checks, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rc
