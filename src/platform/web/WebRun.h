#pragma once
// The browser platform: the page's canvas with a WebGL 2 context, the renderer and the app, driven by the
// browser's animation frames, its touch, mouse, wheel and key events and its visibility notices. It is also a
// script host, so the page's test hook can drive it with the automation commands.
#include <emscripten/html5.h>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/App.h"
#include "platform/gl/Renderer.h"
#include "platform/host/AppHost.h"
#include "platform/services/Clock.h"
#include "platform/ui/FingerIds.h"
#include "platform/web/IdbFileSystem.h"
#include "platform/web/WebAudio.h"
#include "platform/web/WebHaptics.h"
#include "platform/web/WebBrowser.h"
#include "platform/web/WebClipboard.h"

namespace rc {

struct WebOptions {
  AppOptions app;
  std::optional<int64_t> clockStart;  // empty: the real wall clock
  std::string pagesDir;  // where the shipped pages are packed
  std::string pagesUrl;  // where the same pages are served, relative to the page
  std::string soundPack;  // the address of the game's sounds in one pack, relative to the page
  // Records every launch and input when set; owned by the caller.
  AppRecorder* recorder = nullptr;
};

class WebRun : public AppHost {
public:
  static constexpr float scriptFrameTime = 1.0f / 60.0f;

  // Opens the WebGL context on #canvas and starts the app; null with an error text on failure.
  static std::unique_ptr<WebRun> open(const GameDefinition& game, const WebOptions& options, Log& log,
                                      std::string& error);
  ~WebRun() override;

  // Hands the frames to the browser's animation frames; returns at once.
  void play();

  void runFrames(int n) override;
  float frameTime() const override { return scriptFrameTime; }
  void pause() override;
  void resume() override;
  GameTimeClock* scriptClock() override { return gameClock_.get(); }
  std::string screenshot(const std::string& file) override;

  // The page is hidden, shown, or left.
  void hidden(bool hidden);
  void pageHide();
  void pageShow();
  // Runs an automation script; the error text, empty on success.
  std::string runScript(const std::string& source);
  // Where the interface object at path ("Name" or "Name/Child/...") is, as {"x", "y", "shown"} in the page's CSS
  // pixels from its top left corner, or {"error"}; tests touch it there.
  std::string widgetPlace(const std::string& path) const;
  // What of the interface does not fit the page's screen or does not read on it, as {"texts": how many were
  // measured, "problems": a list of texts}.
  std::string fitProblems();
  // Milliseconds per frame of update and draw over n frames, and of the update alone over 100 n.
  std::string timeFrames(int n);
  // The sounds handed to the browser by name, the state of its audio and whether the sounds have come, as
  // {"state", "loaded", "started": {name: n}}.
  std::string audioReport() const;
  bool storeSynced() const { return files_->synced(); }
  // Another tab takes the game over: the progress is saved and synced to IndexedDB, the run stops, then done runs.
  void handOver(std::function<void()> done);
  glm::ivec2 screenSize() const { return screen_; }

private:
  WebRun(const GameDefinition& game, const WebOptions& options, Log& log);
  AppOptions launchOptions() override;
  HostServices launchServices() override;
  float textWidth(const std::string& text, float fontSize, bool bold) override;
  void appMade() override;
  void launched() override;
  // The quit's flush is in memory; IndexedDB has it when the sync reports.
  void afterQuit() override { files_->syncNow(); }
  void frame();
  void drawnFrame(float dt);
  void followCanvasSize();
  glm::vec2 toScreen(double cssX, double cssY) const;
  void installCallbacks();
  static void animationFrame(void* run);
  static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* run);
  static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* run);
  static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* e, void* run);
  static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* run);
  static EM_BOOL onResize(int type, const EmscriptenUiEvent* e, void* run);
  static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* run);

  WebOptions options_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  Renderer renderer_;
  std::unique_ptr<GameTimeClock> gameClock_;
  SystemClock systemClock_;
  WebHaptics haptics_;
  WebBrowser browser_;
  std::unique_ptr<OpenAlAudio> audio_;
  WebClipboard clipboard_;
  std::shared_ptr<IdbFileSystem> files_;
  glm::ivec2 screen_{1, 1};
  glm::vec2 cssSize_{1.0f, 1.0f};
  double lastFrameMs_ = 0.0;
  // Every finger on the canvas, each its own pointer, as on the desktop.
  FingerIds fingers_;
  bool mouseDown_ = false;
  glm::vec2 mouse_{0.0f};
  bool paused_ = false;
  IdbFileSystem::State shownSyncState_ = IdbFileSystem::State::Synced;
  // When a failed sync was last tried again.
  double lastSyncRetryMs_ = 0.0;
};

}  // namespace rc
