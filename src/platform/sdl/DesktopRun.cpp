/*
 * Carries one windowed run from opening to exit code. open() builds the window, then the renderer,
 * then launches the app, each needing the one before. play() runs the script through runFrames()
 * and then goes on in playLive(); both alternate pumpEvents() with realFrame(). Window events only
 * set minimised_ and closed_, which the loops act on, while frameStart_ paces the frames. finish()
 * writes the requested outputs around the quit.
 */
#include "platform/sdl/DesktopRun.h"

#include <algorithm>
#include <fstream>
#include <iostream>

#include "platform/host/ScriptRunner.h"
#include "platform/replay/ReplayRecorder.h"
#include "platform/gl/RgbaImage.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/services/DiskFileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/NamedFiles.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/EventSystem.h"

namespace rc {

namespace {

constexpr double targetFrameSeconds = 1.0 / 60.0;

// The stored place and size of the window, in window units.
const char* const windowXKey = "windowX";
const char* const windowYKey = "windowY";
const char* const windowWidthKey = "windowWidth";
const char* const windowHeightKey = "windowHeight";

SDL_Rect windowRect(SDL_Window* window) {
  SDL_Rect r{};
  SDL_GetWindowPosition(window, &r.x, &r.y);
  SDL_GetWindowSize(window, &r.w, &r.h);
  return r;
}

// The start must be an earlier counter value, as the unsigned difference would wrap otherwise.
double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

DesktopRun::DesktopRun(const GameDefinition& game, const DesktopOptions& options, Log& log)
    : AppHost(game, log, options.recorder), options_(options), browser_(log) {
  browser_.pagesDir = options.pagesDir;
  // Without a start time gameClock_ stays null: launchServices() then hands out the system clock
  // and scriptClock() returns null.
  if (options.clockStart) gameClock_ = std::make_unique<GameTimeClock>(*options.clockStart);
  // The folder is captured by value, so the loader does not depend on the caller's options. A file
  // that cannot be opened yields an empty string.
  audio_ = std::make_unique<OpenAlAudio>(log, [folder = options.soundsDir](const std::string& name) {
    std::ifstream in(folder + "/" + name + ".wav", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
}

DesktopRun::~DesktopRun() {
  // The app goes before the GL context it was drawn with.
  app_.reset();
}

std::unique_ptr<DesktopRun> DesktopRun::open(const GameDefinition& game, const DesktopOptions& options, Log& log,
                                             std::string& error) {
  // The constructor is private, so std::make_unique cannot be used here.
  std::unique_ptr<DesktopRun> run(new DesktopRun(game, options, log));
  run->window_ = GlWindow::open("Ridecity", options.app.screen, false, error);
  if (!run->window_) return nullptr;
  // GL functions are looked up through the window's context, so the window has to exist first.
  if (auto e = run->renderer_.init(&log, SDL_GL_GetProcAddress); !e.empty()) {
    error = e;
    return nullptr;
  }
  // Launching comes last because launchOptions() and appMade() read window_.
  run->launch();
  return run;
}

AppOptions DesktopRun::launchOptions() {
  AppOptions appOptions = options_.app;
  // The window may not have the requested size, and the app works in drawable pixels, so the real
  // size replaces the option.
  appOptions.screen = window_->drawableSize();
  // A handed text is offered once, not again at every relaunch.
  options_.app.handed.reset();
  return appOptions;
}

HostServices DesktopRun::launchServices() {
  Clock* clock = gameClock_ ? static_cast<Clock*>(gameClock_.get()) : &systemClock_;
  // The services are pointers to members of this run, so the app must not outlive it; the
  // destructor resets app_ before any member goes.
  return HostServices{clock, &log_, &haptics_, &browser_, [] { return std::make_unique<CurlHttpClient>(); },
                      &clipboard_, audio_.get()};
}

float DesktopRun::textWidth(const std::string& text, float fontSize, bool bold) {
  return renderer_.textWidth(text, fontSize, bold);
}

void DesktopRun::appMade() {
  // Later launches leave the window where the player has it now.
  if (windowRestored_) return;
  windowRestored_ = true;
  if (options_.restoreWindow) restoreWindow();
  // Restoring may have changed the size since launchOptions() read it.
  app_->setScreenSize(window_->drawableSize());
}

// Pacing starts here, so the time spent launching does not count towards the first frame.
void DesktopRun::launched() { frameStart_ = SDL_GetPerformanceCounter(); }

// Serves both the normal event loop and the wait while minimised, so it only updates state and
// leaves pausing to the caller.
void DesktopRun::handleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      app_->setScreenSize(window_->drawableSize());
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    default:
      break;
  }
}

bool DesktopRun::pumpEvents() {
  SDL_Event e;
  while (!closed_ && SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT)
      closed_ = true;
    else if (e.type == SDL_WINDOWEVENT)
      handleWindowEvent(e.window);
    else if (e.type == SDL_APP_WILLENTERBACKGROUND)
      minimised_ = true;
    else if (e.type == SDL_APP_DIDENTERFOREGROUND)
      minimised_ = false;
    else if (e.type == SDL_DROPFILE) {
      fileDropped(e.drop.file);
      // SDL allocates the dropped path and leaves it to the receiver to free, so this comes after
      // fileDropped() has used it.
      SDL_free(e.drop.file);
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
      // F11 is used up here even when repeating, so the app does not see it and holding it does
      // not flip the mode back and forth.
      if (!e.key.repeat) toggleFullscreen();
    } else if (auto key = DesktopInput::keyPress(e); !key.empty())
      app_->key(key);
    else if (auto pointer = input_.handle(e, window_->windowSize(), window_->drawableSize()))
      app_->pointer(*pointer);
  }
  // Sleeping waits until the queue is drained, so a minimise and restore in the same batch cause
  // no pause. The window may be closed during the sleep, hence the result is read afterwards.
  if (minimised_ && !closed_) sleepWhileMinimised();
  return !closed_;
}

void DesktopRun::fileDropped(const char* file) {
  if (!file) return;
  HandedText handed{file, {}, {}};
  DiskFileSystem disk;
  const FileRead read = disk.read(file);
  if (read.ok)
    handed.text = read.text;
  else
    handed.error = read.error;
  app_->context().handed = std::move(handed);
}

void DesktopRun::sleepWhileMinimised() {
  app_->pause();
  const Uint64 asleep = SDL_GetPerformanceCounter();
  SDL_Event e;
  // Blocks instead of polling, so a minimised run uses almost no processor time. Key and pointer
  // events arriving here are dropped.
  while (minimised_ && !closed_ && SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT)
      closed_ = true;
    else if (e.type == SDL_WINDOWEVENT)
      handleWindowEvent(e.window);
    else if (e.type == SDL_APP_DIDENTERFOREGROUND)
      minimised_ = false;
  }
  // A closed window leaves the app paused; the callers see closed_ through pumpEvents() and end
  // the run.
  if (closed_) return;
  // A recording's clock moves with game time; the time away moves it too, so the game sees it as it is.
  if (options_.recorder && gameClock_) {
    // The clock and the recording must get the very same value, so it is measured once.
    const double away = secondsSince(asleep);
    gameClock_->jump(away);
    options_.recorder->clockJump(away);
  }
  app_->resume();
  // The time away is not a frame.
  frameStart_ = SDL_GetPerformanceCounter();
}

void DesktopRun::realFrame(float dt) {
  app_->frame(dt, dt);
  renderer_.drawFrame(app_->scene(), window_->drawableSize());
  window_->swap();
  // Caps the rate where swapping does not wait for the display.
  const double spent = secondsSince(frameStart_);
  // The last millisecond is not slept, and the delay is cut to whole milliseconds: after 5 ms of
  // work, 11.67 ms remain and 11 are slept.
  if (spent < targetFrameSeconds - 0.001) SDL_Delay(static_cast<Uint32>((targetFrameSeconds - spent) * 1000.0));
  frameStart_ = SDL_GetPerformanceCounter();
}

// Script frames advance by a fixed 1/60 s whatever the real speed, so a script's game time does
// not depend on the machine. The loop also ends early on a quit, which it performs itself, whereas
// playLive() leaves that to finish().
void DesktopRun::runFrames(int n) {
  for (int i = 0; i < n && !quitted_; ++i) {
    if (!pumpEvents()) return quit();
    realFrame(scriptFrameTime);
    if (app_->quitRequested()) return quit();
  }
}

void DesktopRun::playLive() {
  double played = 0.0;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quitted_ && pumpEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall counts as one frame of at most maxFrameTime. The limit in options_.seconds is
    // measured with these capped times, not with the wall clock.
    const float dt = std::min(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()),
                              Scene::maxFrameTime);
    last = now;
    realFrame(dt);
    if (app_->quitRequested()) return;
    played += dt;
    if (options_.seconds > 0.0 && played >= options_.seconds) return;
    if (minimised_) last = SDL_GetPerformanceCounter();
  }
}

void DesktopRun::toggleFullscreen() {
  SDL_Window* w = window_->window();
  // The desktop full-screen flag includes this bit, so the test recognises it.
  const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
  // Read before the switch, since afterwards the window would report its full-screen size. It is
  // stored only once the switch has succeeded.
  const SDL_Rect before = windowRect(w);
  if (SDL_SetWindowFullscreen(w, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    log_.line(std::string("desktop: cannot change full screen: ") + SDL_GetError());
    return;
  }
  if (full && windowed_) {
    // Not every video driver gives the window its own size back.
    SDL_SetWindowSize(w, windowed_->w, windowed_->h);
    SDL_SetWindowPosition(w, windowed_->x, windowed_->y);
    windowed_.reset();
  } else if (!full) {
    windowed_ = before;
  }
  app_->setScreenSize(window_->drawableSize());
}

void DesktopRun::rememberWindow() {
  SDL_Window* w = window_->window();
  // A minimised window tells nothing worth keeping; a full-screen one keeps the place it came from.
  if (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED) return;
  // windowed_ is set only while the window is full screen, so its presence selects the remembered
  // place.
  const SDL_Rect r = windowed_ ? *windowed_ : windowRect(w);
  SettingsStore& s = app_->settings();
  s.setInt(windowXKey, r.x);
  s.setInt(windowYKey, r.y);
  s.setInt(windowWidthKey, r.w);
  s.setInt(windowHeightKey, r.h);
}

void DesktopRun::restoreWindow() {
  const SettingsStore& s = app_->settings();
  // A partly stored place is not used; the window then stays as it was opened.
  for (const char* key : {windowXKey, windowYKey, windowWidthKey, windowHeightKey})
    if (!s.has(key)) return;
  std::vector<SDL_Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    // A display that cannot be queried is left out; placeWindow() copes with an empty list.
    if (SDL_GetDisplayUsableBounds(i, &bounds) == 0) displays.push_back(bounds);
  }
  const SDL_Rect stored{s.getInt(windowXKey), s.getInt(windowYKey), s.getInt(windowWidthKey), s.getInt(windowHeightKey)};
  const SDL_Rect r = placeWindow(stored, displays);
  SDL_SetWindowSize(window_->window(), r.w, r.h);
  SDL_SetWindowPosition(window_->window(), r.x, r.y);
}

// For example, with one 1920x1080 display at the origin, a window stored as 800x600 at (3000, 100)
// has no part of its top strip on it, so it is centred at (560, 240).
SDL_Rect DesktopRun::placeWindow(SDL_Rect stored, const std::vector<SDL_Rect>& displays) {
  constexpr int smallest = 64;
  // How much of the window's top strip must lie on a display for the player to grab it.
  constexpr int grab = 48;
  // These limits apply when no display is known. Otherwise the widest and the tallest may be two
  // different displays.
  int widest = 16384, tallest = 16384;
  if (!displays.empty()) {
    widest = std::max_element(displays.begin(), displays.end(), [](auto& a, auto& b) { return a.w < b.w; })->w;
    tallest = std::max_element(displays.begin(), displays.end(), [](auto& a, auto& b) { return a.h < b.h; })->h;
  }
  SDL_Rect r = stored;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  r.w = std::clamp(r.w, smallest, std::max(smallest, widest));
  r.h = std::clamp(r.h, smallest, std::max(smallest, tallest));
  if (displays.empty()) return r;
  const SDL_Rect top{r.x, r.y, r.w, grab};
  for (const SDL_Rect& d : displays) {
    SDL_Rect overlap;
    // Half the strip's height is enough: on a display starting at y 0, a window at y -20 shows 28
    // of 48 and stays, while one at -30 shows 18 and is moved.
    if (SDL_IntersectRect(&top, &d, &overlap) && overlap.w >= grab && overlap.h >= grab / 2) return r;
  }
  const SDL_Rect& d = displays.front();
  // The size was limited only by the largest display, so it is fitted again to the first one
  // before centring.
  r.w = std::min(r.w, std::max(smallest, d.w));
  r.h = std::min(r.h, std::max(smallest, d.h));
  r.x = d.x + (d.w - r.w) / 2;
  r.y = d.y + (d.h - r.h) / 2;
  return r;
}

std::string DesktopRun::screenshot(const std::string& file) {
  // Draws the current state again into the back buffer and reads it before anything is shown.
  RgbaImage image;
  image.size = window_->drawableSize();
  renderer_.drawFrame(app_->scene(), image.size);
  image.pixels = renderer_.readPixels(image.size);
  return writePng(image, file);
}

// The screenshot and dump come before quit() to show the state as play ended; the recorder
// finishes after it so that its last check covers the quit. An earlier nonzero code is kept: a
// failed script stays 2 even if the dump fails too.
int DesktopRun::finish(int code) {
  if (!options_.screenshotFile.empty()) {
    if (auto why = screenshot(options_.screenshotFile); !why.empty()) {
      log_.line(why);
      code = code ? code : 1;
    }
  }
  if (!options_.dumpFile.empty()) {
    if (auto why = writeOutputFile(options_.dumpFile, app_->dump().dump(1) + '\n'); !why.empty()) {
      log_.line("cannot write the dump to " + options_.dumpFile + ": " + why);
      code = code ? code : 1;
    }
  }
  quit();
  if (const std::string why = finalSaveProblem(); !why.empty()) {
    log_.line(why);
    code = code ? code : 1;
  }
  if (options_.recorder && !options_.recorder->finish(*app_)) {
    log_.line("could not write the replay " + options_.recorder->file());
    code = code ? code : 1;
  }
  return code;
}

int DesktopRun::play() {
  ScriptRunner runner;
  ScriptError error;
  // A script error skips live play but still goes through finish(), so the requested outputs are
  // written and the app quits in order.
  if (!runner.run(*this, options_.script, error)) {
    std::cerr << "ridecity: " << error.text() << '\n';
    return finish(2);
  }
  // A quit during the script can show in either flag, and both must be clear before play goes on.
  if (!quitted_ && !runner.quitted()) playLive();
  return finish(0);
}

}  // namespace rc
