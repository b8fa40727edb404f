// The desktop window's app notices: minimising pauses and stops frames, restoring resumes,
// losing focus changes nothing, closing quits and flushes the store; its keys, full screen and remembered place.
#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "../platform/RefusingDisk.h"

#include "platform/app/App.h"
#include "platform/sdl/DesktopRun.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/KeyTarget.h"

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

// A folder of this run's own: suites run side by side must not share one.
std::filesystem::path freshDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ridecity-desktop-XXXXXX").string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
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
  const std::filesystem::path dir = freshDir();
  ASSERT_FALSE(dir.empty());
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


// Takes every key it hears.
class KeyProbe : public Component, public KeyTarget {
public:
  static inline std::vector<std::string> keys;
  bool onKey(const std::string& key) override {
    keys.push_back(key);
    return true;
  }
};

void pushKey(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  SDL_PushEvent(&e);
}

glm::ivec4 placeOf(SDL_Window* window) {
  glm::ivec4 r;
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.z, &r.w);
  return r;
}

TEST(DesktopRun, KeysReachTheSceneF11TogglesFullScreenAndTheWindowKeepsItsPlace) {
  const std::filesystem::path dir = freshDir();
  ASSERT_FALSE(dir.empty());
  GameDefinition game;
  game.firstScene = "Keys";
  game.scenes["Keys"] = [](Scene& s) { s.spawn("Keys").add<KeyProbe>(); };
  DesktopOptions options;
  options.app.dataDir = dir.string();
  options.app.screen = {270, 480};
  Log log;
  log.quiet = true;
  std::string error;
  {
    auto run = DesktopRun::open(game, options, log, error);
    ASSERT_TRUE(run) << error;
    // Held keys repeat only for zooming; keys the game does not bind go nowhere.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_EQUALS, SDLK_KP_MINUS, SDLK_3, SDLK_a, SDLK_KP_4}) pushKey(key);
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_PLUS, true);
    run->runFrames(2);
    EXPECT_EQ(KeyProbe::keys, (std::vector<std::string>{"Back", "Plus", "Minus", "3", "4", "Plus"}));

    SDL_SetWindowSize(run->window(), 300, 420);
    SDL_SetWindowPosition(run->window(), 40, 50);
    run->runFrames(1);
    pushKey(SDLK_F11);
    run->runFrames(1);
    EXPECT_NE(SDL_GetWindowFlags(run->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    pushKey(SDLK_F11);
    run->runFrames(1);
    EXPECT_EQ(SDL_GetWindowFlags(run->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(placeOf(run->window()), glm::ivec4(40, 50, 300, 420)) << "back where it was";
    // Closed while full screen: the window's own place is what is kept.
    pushKey(SDLK_F11);
    run->runFrames(1);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    run->runFrames(1);
  }
  {
    auto run = DesktopRun::open(game, options, log, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(placeOf(run->window()), glm::ivec4(40, 50, 300, 420));
    run->quit();
  }
  {
    // A size on the command line wins over the remembered one.
    options.restoreWindow = false;
    auto run = DesktopRun::open(game, options, log, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(glm::ivec2(placeOf(run->window()).z, placeOf(run->window()).w), glm::ivec2(270, 480));
  }
  std::filesystem::remove_all(dir);
}

TEST(DesktopRun, ARememberedWindowIsPutWhereThePlayerCanGrabIt) {
  const std::vector<SDL_Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    const char* what;
    SDL_Rect stored, want;
  };
  const std::vector<Case> cases = {
      {"on the first display", {100, 100, 540, 960}, {100, 100, 540, 960}},
      {"on the second display", {2000, 50, 540, 900}, {2000, 50, 540, 900}},
      {"its display is gone", {4000, 100, 540, 960}, {690, 60, 540, 960}},
      {"only a sliver of its top is on a display", {-520, 100, 540, 960}, {690, 60, 540, 960}},
      {"its top is above every display", {100, -300, 540, 960}, {690, 60, 540, 960}},
      {"larger than any display", {0, 0, 5000, 3000}, {0, 0, 1920, 1080}},
      {"smaller than a window can be", {10, 10, 5, -7}, {10, 10, 64, 64}},
  };
  for (const Case& c : cases) {
    const SDL_Rect got = DesktopRun::placeWindow(c.stored, displays);
    EXPECT_EQ(glm::ivec4(got.x, got.y, got.w, got.h), glm::ivec4(c.want.x, c.want.y, c.want.w, c.want.h)) << c.what;
  }
  const SDL_Rect alone = DesktopRun::placeWindow({-50, -50, 300, 20}, {});
  EXPECT_EQ(glm::ivec4(alone.x, alone.y, alone.w, alone.h), glm::ivec4(-50, -50, 300, 64)) << "no display known";
}

// The window's last write decides its exit status: a failed one is never a clean exit.
TEST(DesktopRun, AWindowWhoseLastWriteFailedExitsNonZero) {
  for (const bool refused : {false, true}) {
    const std::filesystem::path dir = freshDir();
    ASSERT_FALSE(dir.empty());
    const GameDefinition game = probeGame();
    auto disk = std::make_shared<test::RefusingDisk>();
    if (refused) disk->refuse("No space left on device");
    DesktopOptions options;
    options.app.dataDir = dir.string();
    options.app.files = disk;
    options.app.screen = {270, 480};
    options.app.diskWaitSeconds = 2.0;
    options.seconds = 0.1;
    Log log;
    log.quiet = true;
    std::string error;
    auto run = DesktopRun::open(game, options, log, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->play() != 0, refused);
    run.reset();
    std::filesystem::remove_all(dir);
  }
}

// A file dropped on the window is handed to the game with its text, or with why it cannot be read.
TEST(DesktopRun, ADroppedFileIsHandedToTheGame) {
  const std::filesystem::path dir = freshDir();
  ASSERT_FALSE(dir.empty());
  const GameDefinition game = probeGame();
  DesktopOptions options;
  options.app.screen = {270, 480};
  Log log;
  log.quiet = true;
  std::string error;
  auto run = DesktopRun::open(game, options, log, error);
  ASSERT_TRUE(run) << error;
  const std::string file = (dir / "code.txt").string();
  std::ofstream(file) << "RC1.code";
  for (const std::string& dropped : {file, (dir / "missing.txt").string()}) {
    SDL_Event e{};
    e.type = SDL_DROPFILE;
    e.drop.file = SDL_strdup(dropped.c_str());
    SDL_PushEvent(&e);
    run->runFrames(1);
    const std::optional<HandedText>& handed = run->app().context().handed;
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->from, dropped);
    if (dropped == file) {
      EXPECT_EQ(handed->text, "RC1.code");
    } else {
      EXPECT_FALSE(handed->error.empty());
    }
  }
  run.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rc

int main(int argc, char** argv) {
  // The real window on SDL's offscreen driver, so the test needs no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // Held to the end of the process, so the GL driver stays loaded and its own leaks can be told apart.
  if (SDL_Init(SDL_INIT_VIDEO) == 0) SDL_GL_LoadLibrary(nullptr);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
