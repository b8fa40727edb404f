#include "platform/headless/HeadlessHost.h"

#include "platform/services/CurlHttpClient.h"
#include "platform/ui/EventSystem.h"

namespace rc {

HeadlessHost::HeadlessHost(const GameDefinition& game, const HeadlessOptions& options, Log& log)
    : game_(game), options_(options), log_(log), clock_(options.clockStart) {
  browser_.log = &log_;
  browser_.pagesDir = options.pagesDir;
  if (auto error = font_.load(); !error.empty()) log_.line("headless: " + error + "; text is laid out by an estimate");
  launch();
}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::launch() {
  HostServices services{&clock_, &log_, &haptics_, &browser_, [] { return std::make_unique<CurlHttpClient>(); }};
  app_.reset();
  app_ = std::make_unique<App>(game_, options_.app, services);
  // A handed text is offered once, not again at every relaunch.
  options_.app.handed.reset();
  if (options_.recorder) app_->startRecording(*options_.recorder);
  app_->context().measureText = [this](const std::string& text, float fontSize, bool bold) {
    return font_.textWidth(text, fontSize, bold);
  };
  app_->start();
  quitted_ = false;
}

void HeadlessHost::runFrames(int n) {
  for (int i = 0; i < n && !quitted_; ++i) {
    app_->frame(options_.frameTime, options_.frameTime);
    if (app_->quitRequested()) quit();
  }
}

void HeadlessHost::pointerDown(glm::vec2 position) { app_->pointer({PointerInput::Phase::Down, 0, position}); }

void HeadlessHost::pointerMove(glm::vec2 position) { app_->pointer({PointerInput::Phase::Move, 0, position}); }

void HeadlessHost::pointerUp(glm::vec2 position) { app_->pointer({PointerInput::Phase::Up, 0, position}); }

void HeadlessHost::quit() {
  if (quitted_) return;
  savedAtQuit_ = app_->quit();
  quitted_ = true;
}

void HeadlessHost::relaunch() {
  quit();
  launch();
}

void HeadlessHost::crash() {
  // Nothing is flushed: whatever the store held only in memory is lost, as on a real crash.
  launch();
}

std::string HeadlessHost::screenshot(const std::string& file) {
  if (!capture) return "screenshot: this build has no renderer";
  return capture(*app_, file);
}

}  // namespace rc
