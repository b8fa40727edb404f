#pragma once
// One windowed run: the window, the renderer, the host services and the app, driven by real frames.
// It is also the script host, so automation scripts play on the real window.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/app/App.h"
#include "platform/headless/ScriptHost.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/DesktopBrowser.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/GlWindow.h"
#include "platform/gl/Renderer.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/services/Clock.h"

namespace rc {

class DesktopRun : public ScriptHost {
public:
  static constexpr float scriptFrameTime = 1.0f / 60.0f;

  // Opens the window and starts the app; null with an error text on failure.
  static std::unique_ptr<DesktopRun> open(const GameDefinition& game, const DesktopOptions& options, Log& log,
                                          std::string& error);
  ~DesktopRun() override;

  // Runs the script, then plays until the window closes or the time is up; returns the exit code.
  int play();

  App& app() override { return *app_; }
  void runFrames(int n) override;
  float frameTime() const override { return scriptFrameTime; }
  void pointerDown(glm::vec2 position) override;
  void pointerMove(glm::vec2 position) override;
  void pointerUp(glm::vec2 position) override;
  void pause() override { app_->pause(); }
  void resume() override { app_->resume(); }
  void quit() override;
  void relaunch() override;
  void crash() override;
  GameTimeClock* scriptClock() override { return gameClock_.get(); }
  std::string screenshot(const std::string& file) override;
  SDL_Window* window() const { return window_->window(); }

  // Where a window stored at `stored` goes: its size kept within the largest display, its place kept when
  // enough of its top edge lies on a display to grab it, else centred on the first display.
  static SDL_Rect placeWindow(SDL_Rect stored, const std::vector<SDL_Rect>& displays);

private:
  DesktopRun(const GameDefinition& game, const DesktopOptions& options, Log& log);
  void launch();
  // Handles waiting events; false once the window is closed.
  bool pumpEvents();
  void handleWindowEvent(const SDL_WindowEvent& event);
  // Minimised: nothing runs until the window comes back.
  void sleepWhileMinimised();
  // One frame of game time, drawn and shown, at most about 60 a second.
  void realFrame(float dt);
  void playLive();
  int finish(int code);
  void toggleFullscreen();
  // The window's place and size in the store, and back from it at the first launch.
  void rememberWindow();
  void restoreWindow();

  const GameDefinition& game_;
  DesktopOptions options_;
  Log& log_;
  std::unique_ptr<GlWindow> window_;
  Renderer renderer_;
  std::unique_ptr<GameTimeClock> gameClock_;
  SystemClock systemClock_;
  Haptics haptics_;
  DesktopBrowser browser_;
  // Opened once for the whole run, so a relaunch keeps the device.
  std::unique_ptr<OpenAlAudio> audio_;
  DesktopInput input_;
  std::unique_ptr<App> app_;
  Uint64 frameStart_ = 0;
  bool minimised_ = false;
  bool closed_ = false;
  bool quitted_ = false;
  bool windowRestored_ = false;
  // The window's place and size before it went full screen.
  std::optional<SDL_Rect> windowed_;
};

}  // namespace rc
