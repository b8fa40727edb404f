// The desktop window's app notices: minimising pauses and stops frames, restoring resumes,
// losing focus changes nothing, closing quits and flushes the store.
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

#include "platform/core/App.h"
#include "platform/sdl/DesktopRun.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"

namespace rc {
namespace {

// Counts frames and notices; writes a setting each frame so a flush has something to write.
class NoticeProbe : public Component {
public:
  static inline int frames = 0, pauses = 0, resumes = 0, quits = 0;
  static inline int framesAtPause = -1, framesAtResume = -1;
  void onFrame(float) override { app().settings->setInt("frames", ++frames); }
  void onPause() override {
    ++pauses;
    framesAtPause = frames;
  }
  void onResume() override {
    ++resumes;
    framesAtResume = frames;
  }
  void onQuit() override { ++quits; }
};

GameDefinition probeGame() {
  GameDefinition game;
  game.firstScene = "Probe";
  game.scenes["Probe"] = [](Scene& s) { s.spawn("Probe").add<NoticeProbe>(); };
  return game;
}

void pushWindowEvent(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

Uint32 pushRestore(Uint32, void*) {
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  return 0;
}

TEST(DesktopRun, MinimiseRestoreFocusAndCloseBecomeTheAppNotices) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ridecity-desktop-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const GameDefinition game = probeGame();
  DesktopOptions options;
  options.app.dataDir = dir.string();
  options.app.screen = {270, 480};
  Log log;
  log.quiet = true;
  std::string error;
  auto run = DesktopRun::open(game, options, log, error);
  ASSERT_TRUE(run) << error;
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
  run->runFrames(2);
  EXPECT_EQ(NoticeProbe::frames, 2);
  EXPECT_EQ(NoticeProbe::resumes, 1);  // the cold start counts as a resume

  // Minimised: the run sleeps until a restore arrives, with no frame in between.
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  SDL_AddTimer(100, pushRestore, nullptr);
  run->runFrames(1);
  EXPECT_EQ(NoticeProbe::pauses, 1);
  EXPECT_EQ(NoticeProbe::resumes, 2);
  EXPECT_EQ(NoticeProbe::framesAtPause, 2);
  EXPECT_EQ(NoticeProbe::framesAtResume, 2);
  EXPECT_EQ(NoticeProbe::frames, 3);
  // The pause flushed what the frames had written.
  EXPECT_EQ(SettingsStore(dir.string(), nullptr).getInt("frames"), 2);

  // Losing focus alone is no pause.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  run->runFrames(1);
  EXPECT_EQ(NoticeProbe::pauses, 1);
  EXPECT_EQ(NoticeProbe::frames, 4);

  // Closing sends the quit notice and flushes the store.
  pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  run->runFrames(1);
  EXPECT_EQ(NoticeProbe::quits, 1);
  EXPECT_EQ(NoticeProbe::frames, 4);
  EXPECT_EQ(SettingsStore(dir.string(), nullptr).getInt("frames"), 4);
  run.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rc

// Mesa's software GL keeps memory to the end of the process; those are its own, not leaks of the game.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libLLVM\nleak:libEGL_mesa\nleak:libglapi\nleak:libgallium\n";
}

int main(int argc, char** argv) {
  // The real window on SDL's offscreen driver, so the test needs no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Held to the end of the process, so the GL driver stays loaded and its own leaks can be told apart.
  if (SDL_Init(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
