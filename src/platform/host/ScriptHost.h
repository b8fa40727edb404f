#pragma once
// What a script drives: frames, pointer input, the app notices, relaunches and captures. Both platforms provide one.
#include <glm/glm.hpp>
#include <string>

namespace rc {

class App;
class GameTimeClock;

class ScriptHost {
public:
  virtual ~ScriptHost() = default;
  virtual App& app() = 0;
  // Runs n frames at the host's frame time.
  virtual void runFrames(int n) = 0;
  virtual float frameTime() const = 0;
  // Pointer input in screen pixels, origin lower-left; delivered in the next frame's input phase.
  virtual void pointerDown(glm::vec2 position) = 0;
  virtual void pointerMove(glm::vec2 position) = 0;
  virtual void pointerUp(glm::vec2 position) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void quit() = 0;
  // Quit, then start again from the first scene with the store read from disk.
  virtual void relaunch() = 0;
  // End without notices or flush, then start again from disk.
  virtual void crash() = 0;
  // The clock scripts may move; null when the wall clock is real.
  virtual GameTimeClock* scriptClock() = 0;
  // Writes a PNG of the frame; returns an error text, empty on success.
  virtual std::string screenshot(const std::string& file) = 0;
};

}  // namespace rc
