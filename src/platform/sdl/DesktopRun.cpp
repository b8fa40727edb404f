#include "platform/sdl/DesktopRun.h"

#include <fstream>
#include <iostream>

#include "platform/headless/ScriptRunner.h"
#include "platform/sdl/RgbaImage.h"
#include "platform/services/Log.h"
#include "platform/ui/EventSystem.h"

namespace rc {

namespace {

constexpr double targetFrameSeconds = 1.0 / 60.0;

double secondsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

DesktopRun::DesktopRun(const GameDefinition& game, const DesktopOptions& options, Log& log)
    : game_(game), options_(options), log_(log), browser_(log) {
  if (options.clockStart) gameClock_ = std::make_unique<GameTimeClock>(*options.clockStart);
}

DesktopRun::~DesktopRun() {
  // The app goes before the GL context it was drawn with.
  app_.reset();
}

std::unique_ptr<DesktopRun> DesktopRun::open(const GameDefinition& game, const DesktopOptions& options, Log& log,
                                             std::string& error) {
  std::unique_ptr<DesktopRun> run(new DesktopRun(game, options, log));
  run->window_ = GlWindow::open("Ridecity", options.app.screen, false, error);
  if (!run->window_) return nullptr;
  if (auto e = run->renderer_.init(&log); !e.empty()) {
    error = e;
    return nullptr;
  }
  run->launch();
  return run;
}

void DesktopRun::launch() {
  Clock* clock = gameClock_ ? static_cast<Clock*>(gameClock_.get()) : &systemClock_;
  AppOptions appOptions = options_.app;
  appOptions.screen = window_->drawableSize();
  app_.reset();
  app_ = std::make_unique<App>(game_, appOptions, HostServices{clock, &log_, &haptics_, &browser_});
  app_->start();
  quitted_ = false;
  frameStart_ = SDL_GetPerformanceCounter();
}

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
    else
      input_.handle(e, app_->scene(), window_->windowSize(), window_->drawableSize());
  }
  if (minimised_ && !closed_) sleepWhileMinimised();
  return !closed_;
}

void DesktopRun::sleepWhileMinimised() {
  app_->pause();
  SDL_Event e;
  while (minimised_ && !closed_ && SDL_WaitEvent(&e)) {
    if (e.type == SDL_QUIT)
      closed_ = true;
    else if (e.type == SDL_WINDOWEVENT)
      handleWindowEvent(e.window);
    else if (e.type == SDL_APP_DIDENTERFOREGROUND)
      minimised_ = false;
  }
  if (closed_) return;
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
  if (spent < targetFrameSeconds - 0.001) SDL_Delay(static_cast<Uint32>((targetFrameSeconds - spent) * 1000.0));
  frameStart_ = SDL_GetPerformanceCounter();
}

void DesktopRun::runFrames(int n) {
  for (int i = 0; i < n && !quitted_; ++i) {
    if (!pumpEvents()) return quit();
    realFrame(scriptFrameTime);
  }
}

void DesktopRun::playLive() {
  double played = 0.0;
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quitted_ && pumpEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::min(static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()),
                              Scene::maxFrameTime);
    last = now;
    realFrame(dt);
    played += dt;
    if (options_.seconds > 0.0 && played >= options_.seconds) return;
    if (minimised_) last = SDL_GetPerformanceCounter();
  }
}

void DesktopRun::pointerDown(glm::vec2 position) {
  app_->scene().queueInput([this, position] {
    if (auto* e = app_->scene().findComponent<EventSystem>()) e->pointerDown(DesktopInput::mousePointer, position);
  });
}

void DesktopRun::pointerMove(glm::vec2 position) {
  app_->scene().queueInput([this, position] {
    if (auto* e = app_->scene().findComponent<EventSystem>()) e->pointerMove(DesktopInput::mousePointer, position);
  });
}

void DesktopRun::pointerUp(glm::vec2 position) {
  app_->scene().queueInput([this, position] {
    if (auto* e = app_->scene().findComponent<EventSystem>()) e->pointerUp(DesktopInput::mousePointer, position);
  });
}

void DesktopRun::quit() {
  if (quitted_) return;
  app_->quit();
  quitted_ = true;
}

void DesktopRun::relaunch() {
  quit();
  launch();
}

void DesktopRun::crash() { launch(); }

std::string DesktopRun::screenshot(const std::string& file) {
  // Draws the current state again into the back buffer and reads it before anything is shown.
  RgbaImage image;
  image.size = window_->drawableSize();
  renderer_.drawFrame(app_->scene(), image.size);
  image.pixels = renderer_.readPixels(image.size);
  return writePng(image, file);
}

int DesktopRun::finish(int code) {
  if (!options_.screenshotFile.empty()) {
    if (auto why = screenshot(options_.screenshotFile); !why.empty()) {
      log_.line(why);
      code = code ? code : 1;
    }
  }
  if (!options_.dumpFile.empty()) {
    std::ofstream out(options_.dumpFile);
    out << app_->dump().dump(1) << '\n';
    if (!out) {
      log_.line("cannot write the dump to " + options_.dumpFile);
      code = code ? code : 1;
    }
  }
  quit();
  return code;
}

int DesktopRun::play() {
  ScriptRunner runner;
  ScriptError error;
  if (!runner.run(*this, options_.script, error)) {
    std::cerr << "ridecity: " << error.text() << '\n';
    return finish(2);
  }
  if (!quitted_ && !runner.quitted()) playLive();
  return finish(0);
}

}  // namespace rc
