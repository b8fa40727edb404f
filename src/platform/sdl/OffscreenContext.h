#pragma once
// A hidden window whose GL context draws scenes into a framebuffer of its own size and reads them back.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include "platform/sdl/GlWindow.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/RgbaImage.h"

namespace rc {

class App;
class Log;
class Scene;

class OffscreenContext {
public:
  // Opens the context; without SDL_VIDEODRIVER set, SDL's offscreen driver is tried first. Null with an error.
  static std::unique_ptr<OffscreenContext> open(std::string& error, Log* log = nullptr,
                                                GlDialect dialect = GlWindow::nativeDialect);
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;
  ~OffscreenContext();

  // Draws the scene at the screen size (pixels) into the framebuffer, without reading it back.
  void draw(const Scene& scene, glm::ivec2 screen);
  // Draws the scene at the screen size (pixels) and reads the frame back.
  RgbaImage render(const Scene& scene, glm::ivec2 screen);
  // Draws the app's current scene at the app's screen size.
  RgbaImage render(App& app);
  Renderer& renderer() { return renderer_; }
  // Waits for the GL to finish the frame (for timing).
  void finish() { renderer_.gl().finish(); }

private:
  OffscreenContext() = default;
  void useFramebuffer(glm::ivec2 size);
  void releaseFramebuffer();

  std::unique_ptr<GlWindow> window_;
  Renderer renderer_;
  glm::ivec2 size_{0};
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
};

}  // namespace rc
