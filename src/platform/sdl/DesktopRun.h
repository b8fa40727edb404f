#pragma once
// One windowed run: the window, the renderer, the host services and the app, driven by real frames.
// It is also the script host, so automation scripts play on the real window.
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "platform/app/App.h"
#include "platform/host/AppHost.h"
#include "platform/sdl/Desktop.h"
#include "platform/sdl/DesktopBrowser.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/GlWindow.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/gl/Renderer.h"
#include "platform/openal/OpenAlAudio.h"
#include "platform/services/Clock.h"

namespace rc {

class DesktopRun : public AppHost {
public:
  static constexpr float scriptFrameTime = 1.0f / 60.0f;

  // Opens the window and starts the app; null with an error text on failure.
  static std::unique_ptr<DesktopRun> open(const GameDefinition& game, const DesktopOptions& options, Log& log,
                                          std::string& error);
  ~DesktopRun() override;

  // Runs the script, then plays until the window closes or the time is up; returns the exit code.
  int play();

  void runFrames(int n) override;
  float frameTime() const override { return scriptFrameTime; }
  GameTimeClock* scriptClock() override { return gameClock_.get(); }
  std::string screenshot(const std::string& file) override;
  SDL_Window* window() const { return window_->window(); }

  // Where a window stored at `stored` goes: its size kept within the largest display, its place kept when
  // enough of its top edge lies on a display to grab it, else centred on the first display.
  static SDL_Rect placeWindow(SDL_Rect stored, const std::vector<SDL_Rect>& displays);

private:
  DesktopRun(const GameDefinition& game, const DesktopOptions& options, Log& log);
  AppOptions launchOptions() override;
  HostServices launchServices() override;
  float textWidth(const std::string& text, float fontSize, bool bold) override;
  // The first launch puts the window back where the player left it.
  void appMade() override;
  void launched() override;
  // The window's place is kept at every quit.
  void beforeQuit() override { rememberWindow(); }
  int scriptPointer() const override { return DesktopInput::mousePointer; }
  // Handles waiting events; false once the window is closed.
  bool pumpEvents();
  void handleWindowEvent(const SDL_WindowEvent& event);
  // Hands a file dropped on the window to the game, or why it cannot be read.
  void fileDropped(const char* file);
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

  DesktopOptions options_;
  std::unique_ptr<GlWindow> window_;
  Renderer renderer_;
  std::unique_ptr<GameTimeClock> gameClock_;
  SystemClock systemClock_;
  Haptics haptics_;
  DesktopBrowser browser_;
  // Opened once for the whole run, so a relaunch keeps the device.
  std::unique_ptr<OpenAlAudio> audio_;
  DesktopInput input_;
  SdlClipboard clipboard_;
  Uint64 frameStart_ = 0;
  bool minimised_ = false;
  bool closed_ = false;
  bool windowRestored_ = false;
  // Whether the last quit left the state on disk.
  bool savedAtQuit_ = true;
  // The window's place and size before it went full screen.
  std::optional<SDL_Rect> windowed_;
};

}  // namespace rc
