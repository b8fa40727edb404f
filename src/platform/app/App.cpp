/*
 * Runs one launch of a game: the constructor sets up the services and puts them in context_, start
 * opens the first scene, and frame then advances the scene, the ads, HTTP, the settings and the
 * audio in a fixed order. Pointer and key input is queued on the current scene, while a scene
 * change waits until the scene's frame is over. start has to come before frame, input, pause, quit
 * and dump, which use scene_ unchecked. A recorder, once attached, is told of input and notices
 * before they take effect.
 */
#include "platform/app/App.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include "platform/services/OfflineHttpClient.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/RecordingAudio.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/KeyTarget.h"

namespace rc {

App::App(const GameDefinition& game, const AppOptions& options, HostServices host)
    : game_(game), options_(options), host_(host), random_(options.seed), appInfo_(game.appInfo) {
  settings_ = options.dataDir.empty() ? std::make_unique<SettingsStore>(host.clock)
                                      : std::make_unique<SettingsStore>(options.dataDir, host.log, options.files, host.clock);
  if (game_.registerTemplates) game_.registerTemplates(templates_);
  // context_ takes addresses of this App's own members, such as random_ and templates_, so the App
  // must stay where it was built.
  context_.settings = settings_.get();
  context_.clock = host.clock;
  context_.log = host.log;
  context_.haptics = host.haptics;
  // Without host audio a recording one stands in, so audio_ is never null and the code below calls
  // it unchecked.
  if (!host.audio) ownAudio_ = std::make_unique<RecordingAudio>();
  audio_ = host.audio ? host.audio : ownAudio_.get();
  audio_->nameSounds(game_.sounds);
  context_.audio = audio_;
  context_.browser = host.browser;
  context_.clipboard = host.clipboard ? host.clipboard : &ownClipboard_;
  context_.handed = options.handed;
  context_.folderVisible = options.folderVisible;
  context_.appInfo = &appInfo_;
  context_.random = &random_;
  context_.templates = &templates_;
  context_.config = &options_.config;
  context_.artwork = game_.artwork;
  ads_ = std::make_unique<SimulatedAdNetwork>(options.seed);
  if (options.offline || !host.makeHttp)
    http_ = std::make_unique<OfflineHttpClient>();
  else
    http_ = host.makeHttp();
  // Read once here, before any frame: a report never waits on the disk for it.
  advertisingId_ = std::make_unique<FileAdvertisingId>(options.dataDir, settings_.get(), host.log, options.files);
  context_.ads = ads_.get();
  context_.overlay = ads_.get();
  context_.http = http_.get();
  context_.advertisingId = advertisingId_.get();
  context_.dataDir = options.dataDir;
  context_.screenSize = options.screen;
  context_.developer = options.developer;
  context_.host = options.host;
  // Only notes the name: a scene may call this from inside its own frame, and openScene would
  // destroy it there. The last name asked for in a frame wins.
  context_.loadScene = [this](const std::string& name) { pendingScene_ = name; };
  context_.requestQuit = [this] { quitRequested_ = true; };
}

App::~App() {
  // A relaunch keeps the host's audio: nothing of this run's scene may go on sounding.
  if (scene_) scene_.reset();
  audio_->stopAll();
}

void App::openScene(const std::string& name) {
  // Looked up before the old scene is dropped, so an unknown name throws with the current scene
  // still in place.
  auto it = game_.scenes.find(name);
  if (it == game_.scenes.end()) throw std::runtime_error("no scene named \"" + name + "\"");
  scene_.reset();
  // The old scene's loops and music end with it.
  audio_->stopLoops();
  scene_ = std::make_unique<Scene>(context_, name);
  it->second(*scene_);
  scene_->start();
}

nlohmann::ordered_json App::soundsSection() const {
  nlohmann::ordered_json played = nlohmann::ordered_json::array();
  for (const PlayedSound& p : audio_->lastFrame())
    played.push_back({{"name", audio_->soundName(p.sound)}, {"volume", p.volume}, {"pitch", p.pitch}});
  nlohmann::ordered_json loops = nlohmann::ordered_json::array();
  // Slots with a negative sound are empty and left out. Slot 0 is the music, so with slots 0 and 1
  // in use the list has two entries and only the first has music true.
  for (int slot = 0; slot < Audio::loopSlots; ++slot)
    if (audio_->loops()[slot].sound >= 0)
      loops.push_back({{"name", audio_->soundName(audio_->loops()[slot].sound)},
                       {"music", slot == 0},
                       {"volume", audio_->heardLoopVolume(slot)}});
  nlohmann::ordered_json recent = nlohmann::ordered_json::array();
  for (const PlayedSound& p : audio_->recent())
    recent.push_back({{"name", audio_->soundName(p.sound)}, {"time", p.time}, {"volume", p.volume}});
  return {{"lastFrame", played},
          {"recent", recent},
          {"clock", audio_->clock()},
          {"loops", loops},
          {"master", audio_->volume(AudioChannel::Master)},
          {"sound", audio_->volume(AudioChannel::Sound)},
          {"music", audio_->volume(AudioChannel::Music)},
          {"paused", audio_->paused()}};
}

const std::string& firstSceneOf(const GameDefinition& game, const AppOptions& options) {
  return options.firstScene.empty() ? game.firstScene : options.firstScene;
}

void App::start() { openScene(firstSceneOf(game_, options_)); }

void App::frame(float dt, double realSeconds) {
  scene_->frame(dt);
  // The ad network's timers run on game time, so a seeded run plays the same ads.
  ads_->tick(std::clamp(dt, 0.0f, Scene::maxFrameTime));
  http_->poll();
  if (!pendingScene_.empty()) {
    const std::string next = std::move(pendingScene_);
    // Cleared before openScene runs, so a scene that asks for another while it is being built
    // keeps its request for the next frame.
    pendingScene_.clear();
    openScene(next);
  }
  // A negative dt counts as zero and a long stall as one maxFrameTime, while the settings' timer
  // gets the real seconds.
  if (host_.clock) host_.clock->advance(std::clamp(dt, 0.0f, Scene::maxFrameTime));
  settings_->tick(realSeconds);
  audio_->endFrame(std::clamp(dt, 0.0f, Scene::maxFrameTime));
  // The sounds are read once the player sees the first frame, so they never hold it back.
  if (firstFrameDone_) audio_->load();
  firstFrameDone_ = true;
  if (recorder_) recorder_->frame(dt, *this);
}

void App::pointer(const PointerInput& event) {
  if (recorder_) recorder_->pointer(event);
  // Found when the input phase runs: the event system belongs to the scene of that frame.
  scene_->queueInput([this, event] {
    if (auto* events = scene_->findComponent<EventSystem>()) events->deliver(event);
  });
}

void App::key(const std::string& name) {
  if (recorder_) recorder_->key(name);
  scene_->queueInput([this, name] { pressKey(*scene_, name); });
}

void App::onExternal(const std::string& channel, std::function<void(const std::string&)> handler) {
  externalHandlers_[channel] = std::move(handler);
}

// The handler runs at once, not in the input phase; a payload for a channel without a handler is
// recorded and then dropped.
void App::deliverExternal(const std::string& channel, const std::string& payload) {
  if (recorder_) recorder_->external(channel, payload);
  if (auto it = externalHandlers_.find(channel); it != externalHandlers_.end()) it->second(payload);
}

// launch receives the screen size and settings as they stand now, before any event. The recorder
// is kept by address, so it has to live as long as the App may call it.
void App::startRecording(AppRecorder& recorder) {
  recorder.launch(context_.screenSize, settings_->data());
  recorder_ = &recorder;
}

void App::setScreenSize(glm::ivec2 size) {
  if (size == context_.screenSize) return;
  if (recorder_) recorder_->screen(size);
  context_.screenSize = size;
}

// A repeated call does nothing, so the scene gets one Pause for each Resume. The scene is told
// before the flush, so what it stores on the notice is part of it.
void App::pause() {
  if (paused_) return;
  if (recorder_) recorder_->notice(AppNotice::Pause);
  paused_ = true;
  scene_->notify(AppNotice::Pause);
  audio_->pause();
  settings_->flush();
  settings_->waitForDisk(options_.diskWaitSeconds);
}

void App::resume() {
  if (!paused_) return;
  if (recorder_) recorder_->notice(AppNotice::Resume);
  paused_ = false;
  audio_->resume();
  scene_->notify(AppNotice::Resume);
}

bool App::quit() {
  if (recorder_) recorder_->notice(AppNotice::Quit);
  scene_->notify(AppNotice::Quit);
  audio_->stopAll();
  settings_->flush();
  return settings_->waitForDisk(options_.diskWaitSeconds);
}

nlohmann::ordered_json App::dump() const {
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  // Appended in order with an index of its own: the ordered object looks each key up from its start, which
  // makes a store of many keys quadratic. A key that a hand-edited file holds in two sections takes the later
  // section's value in its first place.
  nlohmann::ordered_json::object_t prefs;
  std::unordered_map<std::string, size_t> placeOf;
  auto put = [&](const std::string& key, nlohmann::ordered_json value) {
    // prefs.size() is the index a new entry will get. If the key already stands at place 0,
    // emplace changes nothing, fresh is false and entry 0 takes the new value.
    const auto [place, fresh] = placeOf.emplace(key, prefs.size());
    if (fresh)
      prefs.emplace_back(key, std::move(value));
    else
      (prefs.begin() + static_cast<std::ptrdiff_t>(place->second))->second = std::move(value);
  };
  for (const auto& [k, v] : settings_->data().ints) put(k, v);
  for (const auto& [k, v] : settings_->data().floats) put(k, v);
  for (const auto& [k, v] : settings_->data().strings) put(k, v);
  doc["prefs"] = std::move(prefs);
  doc["scene"] = scene_->name();
  doc["sounds"] = soundsSection();
  // Held in a variable because items() only refers to the object it walks. A section named like an
  // earlier key, such as scene, replaces that value.
  const nlohmann::ordered_json sections = scene_->automation.dump();
  for (const auto& [name, section] : sections.items()) doc[name] = section;
  return doc;
}

}  // namespace rc
