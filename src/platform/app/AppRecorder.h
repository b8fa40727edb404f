#pragma once
// What records a run: the app and its hosts hand it the launch and every input as it reaches the app, so the
// app does not know how a recording is kept (the replay keeps it as text).
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

namespace rc {

class App;
struct PointerInput;
struct SettingsData;

class AppRecorder {
public:
  virtual ~AppRecorder() = default;

  // An app has read its store and is about to start.
  virtual void launch(glm::ivec2 screen, const SettingsData& store) = 0;
  // A frame of dt has run.
  virtual void frame(float dt, App& app) = 0;
  virtual void pointer(const PointerInput& event) = 0;
  virtual void key(const std::string& name) = 0;
  virtual void notice(AppNotice notice) = 0;
  virtual void screen(glm::ivec2 size) = 0;
  // An event from outside the game (an ad network's notice, say) that the game must see again.
  virtual void external(const std::string& channel, const std::string& payload) = 0;
  // A script's own inputs: a call, a set, a command to the simulated ad network, and moves of the wall clock.
  virtual void call(const std::string& name, const std::vector<std::string>& args) = 0;
  virtual void set(const std::string& path, const std::string& value) = 0;
  virtual void ads(const std::vector<std::string>& words) = 0;
  virtual void clockJump(double seconds) = 0;
  virtual void clockSet(int64_t time) = 0;
};

}  // namespace rc
