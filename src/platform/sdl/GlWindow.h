#pragma once
// An SDL window with an OpenGL 3.3 core context; hidden ones serve offscreen drawing.
#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace rc {

class GlWindow {
public:
  // Starts SDL's video (counted, so windows may nest) and opens the window; null with an error text on failure.
  static std::unique_ptr<GlWindow> open(const std::string& title, glm::ivec2 size, bool hidden, std::string& error);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  SDL_Window* window() const { return window_; }
  Uint32 id() const { return SDL_GetWindowID(window_); }
  // Size in pixels of the GL surface (larger than the window size on high-density screens).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  void swap() const { SDL_GL_SwapWindow(window_); }
  // True when swapping waits for the display.
  bool vsync() const { return vsync_; }

private:
  GlWindow() = default;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace rc
