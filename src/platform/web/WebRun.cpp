#include "platform/web/WebRun.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/gl/InterfaceFit.h"
#include "platform/gl/RgbaImage.h"
#include "platform/host/ScriptRunner.h"
#include "platform/services/Log.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/services/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace rc {

namespace {

using Phase = PointerInput::Phase;

const char* const canvasId = "#canvas";
// The mouse's pointer, and a script's; fingers are 1 and up, as on the desktop.
constexpr int pointerId = 0;


// Stops the page from scrolling, zooming and selecting under a finger, and listens for pagehide and pageshow.
EM_JS(void, installPageHandlers, (), {
  window.addEventListener("pagehide", () => _ridecityPageHide());
  window.addEventListener("pageshow", e => { if (e.persisted) _ridecityPageShow(); });
  const canvas = document.querySelector("#canvas");
  for (const type of ["touchstart", "touchmove", "gesturestart", "dblclick", "contextmenu"])
    canvas.addEventListener(type, e => e.preventDefault(), {passive: false});
});

}  // namespace

WebRun::WebRun(const GameDefinition& game, const WebOptions& options, Log& log)
    : AppHost(game, log, options.recorder), options_(options), browser_(log, options.pagesDir, options.pagesUrl) {
  if (options.clockStart) gameClock_ = std::make_unique<GameTimeClock>(*options.clockStart);
  files_ = std::make_shared<IdbFileSystem>(options.app.dataDir);
  audio_ = openWebAudio(log, options.soundPack);
}

WebRun::~WebRun() { app_.reset(); }

std::unique_ptr<WebRun> WebRun::open(const GameDefinition& game, const WebOptions& options, Log& log,
                                     std::string& error) {
  std::unique_ptr<WebRun> run(new WebRun(game, options, log));
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_TRUE;
  attributes.antialias = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  run->context_ = emscripten_webgl_create_context(canvasId, &attributes);
  if (run->context_ <= 0) {
    error = "this browser gives no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(run->context_);
  if (auto e = run->renderer_.init(&log, emscripten_webgl_get_proc_address); !e.empty()) {
    error = e;
    return nullptr;
  }
  run->followCanvasSize();
  run->installCallbacks();
  run->launch();
  return run;
}

void WebRun::followCanvasSize() {
  double width = 0.0, height = 0.0;
  emscripten_get_element_css_size(canvasId, &width, &height);
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  cssSize_ = {static_cast<float>(std::max(width, 1.0)), static_cast<float>(std::max(height, 1.0))};
  // Sharp on a phone: one drawn pixel per device pixel.
  const glm::ivec2 pixels{std::max(1, static_cast<int>(std::lround(width * ratio))),
                          std::max(1, static_cast<int>(std::lround(height * ratio)))};
  if (pixels == screen_) return;
  screen_ = pixels;
  emscripten_set_canvas_element_size(canvasId, pixels.x, pixels.y);
  if (app_) app_->setScreenSize(screen_);
}

glm::vec2 WebRun::toScreen(double cssX, double cssY) const {
  const glm::vec2 scale = glm::vec2(screen_) / cssSize_;
  return {static_cast<float>(cssX) * scale.x, static_cast<float>(screen_.y) - static_cast<float>(cssY) * scale.y};
}

void WebRun::installCallbacks() {
  emscripten_set_touchstart_callback(canvasId, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvasId, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvasId, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvasId, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(canvasId, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(canvasId, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_wheel_callback(canvasId, this, EM_TRUE, onWheel);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
  emscripten_set_orientationchange_callback(this, EM_TRUE,
                                            [](int, const EmscriptenOrientationChangeEvent*, void* run) -> EM_BOOL {
                                              static_cast<WebRun*>(run)->followCanvasSize();
                                              return EM_FALSE;
                                            });
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  installPageHandlers();
}

AppOptions WebRun::launchOptions() {
  AppOptions appOptions = options_.app;
  appOptions.screen = screen_;
  appOptions.files = files_;
  appOptions.host = HostKind::Page;
  return appOptions;
}

HostServices WebRun::launchServices() {
  Clock* clock = gameClock_ ? static_cast<Clock*>(gameClock_.get()) : &systemClock_;
  return HostServices{clock, &log_, &haptics_, &browser_, [] { return std::make_unique<FetchHttpClient>(); },
                      &clipboard_, audio_.get()};
}

float WebRun::textWidth(const std::string& text, float fontSize, bool bold) {
  return renderer_.textWidth(text, fontSize, bold);
}

void WebRun::appMade() { clipboard_.handed = &app_->context().handed; }

void WebRun::launched() {
  paused_ = false;
  lastFrameMs_ = emscripten_get_now();
}

void WebRun::play() { emscripten_set_main_loop_arg(animationFrame, this, 0, EM_FALSE); }

void WebRun::animationFrame(void* run) { static_cast<WebRun*>(run)->frame(); }

void WebRun::frame() {
  const double now = emscripten_get_now();
  const float dt = std::clamp(static_cast<float>((now - lastFrameMs_) / 1000.0), 0.0f, Scene::maxFrameTime);
  lastFrameMs_ = now;
  if (quitted_ || paused_) return;
  followCanvasSize();
  drawnFrame(dt);
  if (app_->quitRequested()) quit();
  // A sync that failed is said once, and again only after one has worked.
  const IdbFileSystem::State state = files_->state();
  if (state != shownSyncState_ && state != IdbFileSystem::State::Syncing) {
    if (state == IdbFileSystem::State::Failed)
      log_.line("store: IndexedDB did not take the settings: " + files_->lastError() + "; they are written again");
    shownSyncState_ = state;
  }
  // IndexedDB may take them once space is freed; the banner stays until it does.
  constexpr double retryMs = 3000.0;
  if (state == IdbFileSystem::State::Failed && now - lastSyncRetryMs_ > retryMs) {
    lastSyncRetryMs_ = now;
    files_->syncNow();
  }
}

void WebRun::handOver(std::function<void()> done) {
  if (!quitted_) quit();
  files_->whenSynced([this, done = std::move(done)] {
    if (!files_->synced()) log_.line("store: IndexedDB did not take the last progress before the other tab took over");
    done();
  });
}

void WebRun::drawnFrame(float dt) {
  app_->frame(dt, dt);
  renderer_.drawFrame(app_->scene(), screen_);
}

void WebRun::runFrames(int n) {
  // The browser shows the canvas only once the script hands control back, so only the last frame is drawn.
  for (int i = 0; i < n && !quitted_; ++i) {
    app_->frame(scriptFrameTime, scriptFrameTime);
    if (app_->quitRequested()) return quit();
  }
  if (!quitted_ && n > 0) renderer_.drawFrame(app_->scene(), screen_);
}


void WebRun::pause() {
  if (paused_ || quitted_) return;
  paused_ = true;
  app_->pause();
  // The pause's flush is in memory; IndexedDB has it when the sync reports.
  files_->syncNow();
}

void WebRun::resume() {
  if (!paused_ || quitted_) return;
  paused_ = false;
  app_->resume();
  // The time away is not a frame.
  lastFrameMs_ = emscripten_get_now();
}

std::string WebRun::screenshot(const std::string& file) {
  RgbaImage image;
  image.size = screen_;
  renderer_.drawFrame(app_->scene(), image.size);
  image.pixels = renderer_.readPixels(image.size);
  return writePng(image, file);
}

void WebRun::hidden(bool hidden) {
  if (hidden)
    pause();
  else
    resume();
}

void WebRun::pageHide() {
  quit();
  if (const std::string why = finalSaveProblem(); !why.empty()) log_.line(why);
}

void WebRun::pageShow() {
  // A page kept by the browser's back-forward cache comes back after its quit: it starts again from the store.
  if (quitted_) launch();
}

std::string WebRun::runScript(const std::string& source) {
  std::vector<ScriptCommand> commands;
  ScriptError error;
  if (!ScriptRunner::parse(source, commands, error)) return error.text();
  ScriptRunner runner;
  if (!runner.run(*this, commands, error)) return error.text();
  // A script that quits fails when the final save did not reach the store, as on the desktop.
  return quitted_ ? finalSaveProblem() : std::string();
}

std::string WebRun::timeFrames(int n) {
  n = std::max(n, 1);
  const double start = emscripten_get_now();
  for (int i = 0; i < n; ++i) drawnFrame(scriptFrameTime);
  // Reading a pixel waits for the GL work the frames handed over.
  renderer_.readPixels({1, 1});
  const double drawn = emscripten_get_now();
  // The store's flushes stay out of the update's figure, as in the native benchmark's memory-only store; a
  // hundred times the frames, since an update is short beside a drawn frame and a short window is at the mercy
  // of whatever else the machine runs.
  const int updates = 100 * n;
  for (int i = 0; i < updates; ++i) app_->frame(scriptFrameTime, 0.0);
  const double updated = emscripten_get_now();
  return fmt::format("{{\"frames\": {}, \"frameMs\": {:.4f}, \"updates\": {}, \"updateMs\": {:.5f}}}", n,
                     (drawn - start) / n, updates, (updated - drawn) / updates);
}

std::string WebRun::audioReport() const {
  nlohmann::json started = nlohmann::json::object();
  for (const std::string& name : game_.sounds)
    if (const int n = audio_->started(audio_->sound(name)); n > 0) started[name] = n;
  return nlohmann::json{{"state", webAudioState()}, {"loaded", audio_->loaded()}, {"started", started}}.dump();
}

std::string WebRun::fitProblems() {
  const Scene& scene = app_->scene();
  const InterfaceFit fit(scene, renderer_.font());
  // The page's own frame is drawn and read back in this one task, before the browser shows or clears it.
  const RgbaImage behind = InterfaceFit::drawnWithoutText(scene, [&] {
    RgbaImage image;
    image.size = screen_;
    renderer_.drawFrame(scene, image.size);
    image.pixels = renderer_.readPixels(image.size);
    return image;
  });
  // The frame the browser shows next is the player's, with its text.
  renderer_.drawFrame(scene, screen_);
  std::vector<std::string> problems = fit.fitProblems();
  for (std::string& p : fit.readingProblems(behind)) problems.push_back(std::move(p));
  return nlohmann::json{{"texts", fit.shownTexts().size()}, {"problems", problems}}.dump();
}

std::string WebRun::widgetPlace(const std::string& path) const {
  Scene& scene = app_->scene();
  Object* object = nullptr;
  for (size_t at = 0; at <= path.size();) {
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string name = path.substr(at, slash - at);
    Object* next = nullptr;
    if (!object) {
      next = scene.find(name);
    } else {
      for (Transform* child : object->transform.children())
        if (child->object().name == name) next = &child->object();
    }
    if (!next) return fmt::format("{{\"error\": \"no object named {} in {}\"}}", name, path);
    object = next;
    at = slash + 1;
  }
  const RectTransform* rect = object ? object->get<RectTransform>() : nullptr;
  const Canvas* canvas = scene.findComponent<Canvas>();
  if (!rect || !canvas) return fmt::format("{{\"error\": \"{} is not an interface object\"}}", path);
  const glm::vec2 pixels = canvas->canvasToScreen(rect->canvasRect().center());
  const glm::vec2 css = glm::vec2(pixels.x, static_cast<float>(screen_.y) - pixels.y) * cssSize_ / glm::vec2(screen_);
  return fmt::format("{{\"x\": {:.2f}, \"y\": {:.2f}, \"shown\": {}}}", css.x, css.y,
                     object->activeInHierarchy() ? "true" : "false");
}

EM_BOOL WebRun::onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
  auto* run = static_cast<WebRun*>(data);
  if (run->quitted_) return EM_TRUE;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    const glm::vec2 at = run->toScreen(static_cast<double>(t.clientX), static_cast<double>(t.clientY));
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      run->app_->pointer({Phase::Down, run->fingers_.press(t.identifier), at});
    } else if (const std::optional<int> id = run->fingers_.find(t.identifier)) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        run->app_->pointer({Phase::Move, *id, at});
      } else {
        run->fingers_.release(t.identifier);
        run->app_->pointer({Phase::Up, *id, at});
      }
    }
  }
  // Handled here, so the browser neither scrolls nor makes mouse events of it.
  return EM_TRUE;
}

EM_BOOL WebRun::onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
  auto* run = static_cast<WebRun*>(data);
  if (run->quitted_) return EM_FALSE;
  // The canvas fills the page from its top left corner, so page places are canvas places; the window hears the
  // release too, so a drag that leaves the canvas still ends.
  const glm::vec2 at = run->toScreen(static_cast<double>(e->clientX), static_cast<double>(e->clientY));
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (e->button != 0) return EM_FALSE;
    run->mouseDown_ = true;
    run->mouse_ = at;
    run->app_->pointer({Phase::Down, pointerId, at});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    run->mouse_ = at;
    run->app_->pointer({Phase::Move, pointerId, at});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
    if (e->button != 0 || !run->mouseDown_) return EM_FALSE;
    run->mouseDown_ = false;
    run->app_->pointer({Phase::Up, pointerId, at});
  }
  return EM_TRUE;
}

EM_BOOL WebRun::onWheel(int, const EmscriptenWheelEvent* e, void* data) {
  auto* run = static_cast<WebRun*>(data);
  if (run->quitted_) return EM_FALSE;
  // One notch is 100 pixels or 3 lines of the page's scroll; away from the user is positive.
  double notches = -e->deltaY / 100.0;
  if (e->deltaMode == DOM_DELTA_LINE) notches = -e->deltaY / 3.0;
  if (e->deltaMode == DOM_DELTA_PAGE) notches = -e->deltaY;
  const glm::vec2 at = run->toScreen(static_cast<double>(e->mouse.clientX), static_cast<double>(e->mouse.clientY));
  run->app_->pointer({Phase::Wheel, pointerId, at, static_cast<float>(notches)});
  return EM_TRUE;
}

EM_BOOL WebRun::onKey(int, const EmscriptenKeyboardEvent* e, void* data) {
  auto* run = static_cast<WebRun*>(data);
  if (run->quitted_) return EM_FALSE;
  const std::string key = AppHost::keyName(e->key);
  if (key.empty()) return EM_FALSE;
  if (e->repeat && !AppHost::repeats(key)) return EM_TRUE;
  run->app_->key(key);
  return EM_TRUE;
}

EM_BOOL WebRun::onResize(int, const EmscriptenUiEvent*, void* data) {
  static_cast<WebRun*>(data)->followCanvasSize();
  return EM_FALSE;
}

EM_BOOL WebRun::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
  static_cast<WebRun*>(data)->hidden(e->hidden);
  return EM_FALSE;
}

}  // namespace rc
