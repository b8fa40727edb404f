#pragma once
// The platform without a window: a fixed frame time, a game-time clock and scripted input.
#include <functional>
#include <memory>
#include "platform/app/App.h"
#include "platform/host/AppHost.h"
#include "platform/render/FontFaces.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"

namespace rc {

struct HeadlessOptions {
  AppOptions app;
  float frameTime = 1.0f / 60.0f;
  int64_t clockStart = 0;
  // Records every launch and input when set; owned by the caller.
  AppRecorder* recorder = nullptr;
  // The folder of the pages shipped with the app, which the browser may open.
  std::string pagesDir;
};

class HeadlessHost : public AppHost {
public:
  HeadlessHost(const GameDefinition& game, const HeadlessOptions& options, Log& log);
  ~HeadlessHost() override;

  void runFrames(int n) override;
  float frameTime() const override { return options_.frameTime; }
  GameTimeClock* scriptClock() override { return &clock_; }
  std::string screenshot(const std::string& file) override;

  // Draws the current frame into a PNG; set by builds that have a renderer.
  std::function<std::string(App&, const std::string&)> capture;
  Haptics& haptics() { return haptics_; }
  Browser& browser() { return browser_; }

private:
  AppOptions launchOptions() override;
  HostServices launchServices() override;
  float textWidth(const std::string& text, float fontSize, bool bold) override;

  HeadlessOptions options_;
  GameTimeClock clock_;
  Haptics haptics_;
  Browser browser_;
  // The window's font, so text is laid out and tapped as in the window.
  FontFaces font_;
};

}  // namespace rc
