#pragma once
// What the three platforms' hosts share: the app they launch and launch again, the script's input and notices,
// the recorder, the key names and the held-key rule, and the result of the final save, so a run whose last
// write failed fails on every platform.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/host/ScriptHost.h"

namespace rc {

class AppRecorder;
class Log;

class AppHost : public ScriptHost {
public:
  ~AppHost() override;

  App& app() override { return *app_; }
  void pointerDown(glm::vec2 position) override;
  void pointerMove(glm::vec2 position) override;
  void pointerUp(glm::vec2 position) override;
  void pause() override { app_->pause(); }
  void resume() override { app_->resume(); }
  // Quits once: the app's notices and its final flush, whose result savedAtQuit keeps.
  void quit() override;
  void relaunch() override;
  // Nothing is flushed: whatever the store held only in memory is lost, as on a real crash.
  void crash() override { launch(); }

  // The app has quit.
  bool quitted() const { return quitted_; }
  // Whether the last quit left the state on disk.
  bool savedAtQuit() const { return savedAtQuit_; }
  // Why the final save failed, empty when it worked: a run whose last write failed ends as a failure.
  std::string finalSaveProblem() const;

  // The game's name of a key from the platform's name for it ("Escape", "+", "7"), empty for keys it does not know.
  static std::string keyName(const std::string& platformKey);
  // Held keys repeat only for zooming.
  static bool repeats(const std::string& key);

protected:
  AppHost(const GameDefinition& game, Log& log, AppRecorder* recorder);

  // Makes a fresh app from the options and services the platform hands, and starts it.
  void launch();
  // The options and services of the next launch.
  virtual AppOptions launchOptions() = 0;
  virtual HostServices launchServices() = 0;
  // The width of a text as the platform lays it out.
  virtual float textWidth(const std::string& text, float fontSize, bool bold) = 0;
  // The app is made but not started (the desktop puts its window back here).
  virtual void appMade() {}
  // The app has started.
  virtual void launched() {}
  // Just before the app quits, and just after.
  virtual void beforeQuit() {}
  virtual void afterQuit() {}
  // The pointer id the script's input comes in as.
  virtual int scriptPointer() const { return 0; }

  const GameDefinition& game_;
  Log& log_;
  AppRecorder* recorder_;
  std::unique_ptr<App> app_;
  bool quitted_ = false;
  bool savedAtQuit_ = true;
};

}  // namespace rc
