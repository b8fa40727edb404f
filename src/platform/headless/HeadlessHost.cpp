/*
 * Runs the app without a window, in frames of fixed length, until the count is reached or the app
 * has quit. The constructor launches straight away, and that launch calls back here for options
 * and services, so the members they use are set up before it.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/services/CurlHttpClient.h"

namespace rc {

HeadlessHost::HeadlessHost(const GameDefinition& game, const HeadlessOptions& options, Log& log)
    : AppHost(game, log, options.recorder), options_(options), clock_(options.clockStart) {
  browser_.log = &log_;
  browser_.pagesDir = options.pagesDir;
  if (auto error = font_.load(); !error.empty()) log_.line("headless: " + error + "; text is laid out by an estimate");
  // Called here and not in the base constructor, where the virtual calls would not reach this
  // class.
  launch();
}

HeadlessHost::~HeadlessHost() = default;

AppOptions HeadlessHost::launchOptions() {
  AppOptions options = options_.app;
  // A handed text is offered once, not again at every relaunch.
  options_.app.handed.reset();
  return options;
}

HostServices HeadlessHost::launchServices() {
  return HostServices{&clock_, &log_, &haptics_, &browser_, [] { return std::make_unique<CurlHttpClient>(); }};
}

float HeadlessHost::textWidth(const std::string& text, float fontSize, bool bold) {
  return font_.textWidth(text, fontSize, bold);
}

void HeadlessHost::runFrames(int n) {
  for (int i = 0; i < n && !quitted_; ++i) {
    app_->frame(options_.frameTime, options_.frameTime);
    // Quitting sets `quitted_`, which ends the loop early.
    if (app_->quitRequested()) quit();
  }
}

std::string HeadlessHost::screenshot(const std::string& file) {
  if (!capture) return "screenshot: this build has no renderer";
  return capture(*app_, file);
}

}  // namespace rc
