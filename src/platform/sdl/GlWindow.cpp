/*
 * Opens an SDL window together with its GL context and tears both down again. Opening runs in a
 * fixed order: video subsystem, context attributes, window, context, swap interval. Each failing
 * step fills the error text and returns null, and the half-built object's destructor releases
 * whatever was already made.
 */
#include "platform/sdl/GlWindow.h"

namespace rc {

std::unique_ptr<GlWindow> GlWindow::open(const std::string& title, glm::ivec2 size, bool hidden, std::string& error,
                                         GlDialect dialect) {
  // This return comes before the object exists, so the destructor's SDL_QuitSubSystem only ever
  // matches a start that succeeded.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GlWindow> w(new GlWindow());
  // Attributes left from an earlier window would otherwise carry over; SDL reads them when the
  // window and context are created, so they are set first.
  SDL_GL_ResetAttributes();
  const bool es = dialect == GlDialect::Es300;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string(es ? "cannot create an OpenGL ES 3.0 context (video driver " : "cannot create an OpenGL 3.3 core context (video driver ") +
            (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "): " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  w->vsync_ = !hidden && SDL_GL_SetSwapInterval(1) == 0;
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was made for, and the video count drops last.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 GlWindow::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

}  // namespace rc
