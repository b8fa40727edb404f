/*
 * Builds the services for a run, exposes them to scenes through the context, and advances them
 * together with the current scene. Each frame runs the scene first, then ads and HTTP, then a
 * requested scene change, and finally the clock and the settings store. start has to precede
 * frames and notices, which dereference the scene.
 */
#include "platform/core/App.h"

#include <algorithm>
#include <stdexcept>
#include "platform/services/Clock.h"
#include "platform/services/Log.h"

namespace rc {

App::App(const GameDefinition& game, const AppOptions& options, HostServices host)
    : game_(game), options_(options), host_(host), random_(options.seed) {
  // An empty data folder selects the store constructor that is given neither a path nor a log.
  settings_ = options.dataDir.empty() ? std::make_unique<SettingsStore>()
                                      : std::make_unique<SettingsStore>(options.dataDir, host.log);
  if (game_.registerTemplates) game_.registerTemplates(templates_);
  context_.settings = settings_.get();
  context_.clock = host.clock;
  context_.log = host.log;
  context_.haptics = host.haptics;
  context_.browser = host.browser;
  context_.appInfo = &appInfo_;
  context_.random = &random_;
  context_.templates = &templates_;
  context_.config = &options_.config;
  context_.artwork = game_.artwork;
  ads_ = std::make_unique<SimulatedAdNetwork>(options.seed);
  http_ = std::make_unique<CurlHttpClient>();
  advertisingId_ = std::make_unique<FileAdvertisingId>(options.dataDir);
  context_.ads = ads_.get();
  context_.overlay = ads_.get();
  context_.http = http_.get();
  context_.advertisingId = advertisingId_.get();
  context_.dataDir = options.dataDir;
  context_.screenSize = options.screen;
  context_.developer = options.developer;
  // Only the name is kept, because replacing the scene here would destroy the object whose code is
  // making the call.
  context_.loadScene = [this](const std::string& name) { pendingScene_ = name; };
  context_.requestQuit = [this] { quitRequested_ = true; };
}

App::~App() = default;

void App::openScene(const std::string& name) {
  auto it = game_.scenes.find(name);
  if (it == game_.scenes.end()) throw std::runtime_error("no scene named \"" + name + "\"");
  // Frees the old scene before its successor exists, so the two do not overlap.
  scene_.reset();
  scene_ = std::make_unique<Scene>(context_, name);
  it->second(*scene_);
  scene_->start();
}

void App::start() { openScene(game_.firstScene); }

void App::frame(float dt, double realSeconds) {
  scene_->frame(dt);
  // The ad network's timers run on game time, so a seeded run plays the same ads.
  ads_->tick(std::clamp(dt, 0.0f, Scene::maxFrameTime));
  http_->poll();
  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    // Emptied before openScene, so a scene that asks for another one during its own start is not
    // overwritten afterwards.
    pendingScene_.clear();
    openScene(next);
  }
  // Game time is bounded at both ends: a dt of -0.5 advances the clock by 0, and one above
  // maxFrameTime by maxFrameTime.
  if (host_.clock) host_.clock->advance(std::clamp(dt, 0.0f, Scene::maxFrameTime));
  settings_->tick(realSeconds);
}

void App::pause() {
  // A repeated pause is ignored, so the scene gets one notice for each change of state.
  if (paused_) return;
  paused_ = true;
  scene_->notify(AppNotice::Pause);
  settings_->flush();
}

void App::resume() {
  if (!paused_) return;
  paused_ = false;
  scene_->notify(AppNotice::Resume);
}

void App::quit() {
  scene_->notify(AppNotice::Quit);
  // Comes after the notice so that values the scene stores while quitting are included.
  settings_->flush();
}

nlohmann::ordered_json App::dump() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [k, v] : settings_->data().ints) prefs[k] = v;
  for (const auto& [k, v] : settings_->data().floats) prefs[k] = v;
  for (const auto& [k, v] : settings_->data().strings) prefs[k] = v;
  doc["prefs"] = prefs;
  const nlohmann::ordered_json sections = scene_->automation.dump();
  // Sections follow "prefs" in the order the scene registered them, since ordered_json keeps
  // insertion order.
  for (const auto& [name, section] : sections.items()) doc[name] = section;
  return doc;
}

}  // namespace rc
