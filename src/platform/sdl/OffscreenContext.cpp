#include "platform/sdl/OffscreenContext.h"

#include <cstdlib>

#include "platform/app/App.h"
#include "platform/sdl/Desktop.h"

namespace rc {

namespace {

std::unique_ptr<GlWindow> openHidden(std::string& error, GlDialect dialect) {
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool free = (!chosen || !*chosen) && SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (free) {
    // Needs no display: EGL on Mesa.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (auto w = GlWindow::open("Ridecity", {64, 64}, true, error, dialect)) return w;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "");
  }
  return GlWindow::open("Ridecity", {64, 64}, true, error, dialect);
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::open(std::string& error, Log* log, GlDialect dialect) {
  std::unique_ptr<OffscreenContext> c(new OffscreenContext());
  c->window_ = openHidden(error, dialect);
  if (!c->window_) return nullptr;
  if (auto e = c->renderer_.init(log, SDL_GL_GetProcAddress); !e.empty()) {
    error = e;
    return nullptr;
  }
  return c;
}

OffscreenContext::~OffscreenContext() {
  // The renderer's GL objects go with this context, not whichever is current.
  if (window_) window_->makeCurrent();
  releaseFramebuffer();
}

void OffscreenContext::releaseFramebuffer() {
  const GlApi& gl = renderer_.gl();
  if (framebuffer_) gl.deleteFramebuffers(1, &framebuffer_);
  if (color_) gl.deleteRenderbuffers(1, &color_);
  if (depth_) gl.deleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
}

void OffscreenContext::useFramebuffer(glm::ivec2 size) {
  const GlApi& gl = renderer_.gl();
  if (size != size_ || !framebuffer_) {
    releaseFramebuffer();
    gl.genFramebuffers(1, &framebuffer_);
    gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.genRenderbuffers(1, &color_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, color_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    gl.genRenderbuffers(1, &depth_);
    gl.bindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    gl.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    size_ = size;
  }
  gl.bindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenContext::draw(const Scene& scene, glm::ivec2 screen) {
  // Another context may have been made current since (a second offscreen context, a window).
  window_->makeCurrent();
  useFramebuffer(screen);
  renderer_.drawFrame(scene, screen);
}

RgbaImage OffscreenContext::render(const Scene& scene, glm::ivec2 screen) {
  screen = glm::max(screen, glm::ivec2(1));
  draw(scene, screen);
  RgbaImage image;
  image.size = screen;
  image.pixels = renderer_.readPixels(screen);
  return image;
}

RgbaImage OffscreenContext::render(App& app) {
  // Text is laid out with this renderer's font while it draws, as in the window.
  auto& measure = app.context().measureText;
  const auto before = measure;
  measure = [this](const std::string& text, float fontSize, bool bold) {
    return renderer_.textWidth(text, fontSize, bold);
  };
  RgbaImage image = render(app.scene(), app.context().screenSize);
  measure = before;
  return image;
}

std::string captureOffscreen(App& app, const std::string& file) {
  // One context for every screenshot of the run, kept to the end of the process: the GL driver stays loaded,
  // so what it never frees is reported under its own name instead of an unloaded module's.
  static OffscreenContext* context = nullptr;
  if (!context) {
    std::string error;
    context = OffscreenContext::open(error, app.context().log).release();
    if (!context) return "screenshot: " + error;
  }
  const std::string written = writePng(context->render(app), file);
  // The dump tells what the last screenshot's frame cost the GL in calls.
  const int calls = context->renderer().drawCalls();
  app.scene().automation.addSection("render", [calls] { return nlohmann::ordered_json{{"drawCalls", calls}}; });
  return written;
}

}  // namespace rc
