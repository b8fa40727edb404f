#pragma once
// An SDL window with an OpenGL 3.3 core context, or a GLES 3.0 one (the phone's); hidden ones serve offscreen drawing.
#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include "platform/gl/Shaders.h"

namespace rc {

class GlWindow {
public:
#ifdef __ANDROID__
  static constexpr GlDialect nativeDialect = GlDialect::Es300;
#else
  static constexpr GlDialect nativeDialect = GlDialect::Desktop330;
#endif

  // Starts SDL's video (counted, so windows may nest) and opens the window with a context of that dialect;
  // null with an error text on failure.
  static std::unique_ptr<GlWindow> open(const std::string& title, glm::ivec2 size, bool hidden, std::string& error,
                                        GlDialect dialect = nativeDialect);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  SDL_Window* window() const { return window_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  // Size in pixels of the GL surface (larger than the window size on high-density screens).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  void swap() const { SDL_GL_SwapWindow(window_); }
  // Makes this window's context the one GL calls go to.
  void makeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }
  // True when swapping waits for the display.
  bool vsync() const { return vsync_; }

private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace rc
