#pragma once
// One run of the app: its services, the current scene and the scene switch, store flushes and app notices.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/app/AppRecorder.h"
#include "platform/core/AppContext.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"
#include "platform/render/Artwork.h"
#include "platform/services/AdvertisingId.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Audio.h"
#include "platform/services/Config.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Devices.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SimulatedAdNetwork.h"

namespace rc {

class Clock;
class FileSystem;
class Log;
struct PointerInput;

using SceneBuilder = std::function<void(Scene&)>;

// What the game supplies: its scenes by name, its templates, the scene to open first, what the renderer draws by
// name, and the schema of its release configuration.
struct GameDefinition {
  std::map<std::string, SceneBuilder> scenes;
  std::function<void(Templates&)> registerTemplates;
  std::string firstScene;
  // The scene that runs recorded in replays of format version 1, which do not name it, started in.
  std::string firstSceneOfVersion1Replays{};
  const Artwork* artwork = nullptr;
  ConfigSchema configSchema{};
  // Who the app is: its package and its version.
  AppInfo appInfo{};
  // The names of the sounds the game plays, which the audio reads once after the first frame.
  std::vector<std::string> sounds{};
};

// Host-owned services that outlive a relaunch.
struct HostServices {
  Clock* clock = nullptr;
  Log* log = nullptr;
  Haptics* haptics = nullptr;
  Browser* browser = nullptr;
  // Makes each launch's HTTP client, the platform's own; without it no request leaves the app.
  std::function<std::unique_ptr<HttpClient>()> makeHttp{};
  // The system's clipboard; without one the app keeps clipboard texts in memory.
  Clipboard* clipboard = nullptr;
  // The platform's sound; null: the app records what it would play instead (headless runs, tests).
  Audio* audio = nullptr;
};

struct AppOptions {
  std::string dataDir;  // empty: nothing is stored on disk
  // The file layer of the store; the real disk when null (tests put a fault-injecting one here).
  std::shared_ptr<FileSystem> files;
  // How long pause and quit wait for the store's last write to reach the disk.
  double diskWaitSeconds = SettingsWriter::quitBoundSeconds;
  uint64_t seed = 1;
  glm::ivec2 screen{540, 960};
  bool developer = false;
  // What the app runs on; the host that starts it says.
  HostKind host = HostKind::Desktop;
  // No request leaves the app, whatever the host's HTTP client: every HTTP request fails (a replay must not
  // report anything again).
  bool offline = false;
  // The scene to open first instead of the game's own first scene; empty: the game's.
  std::string firstScene;
  // The release values from config.json; the app keeps its own copy.
  ConfigValues config;
  // A text handed in from outside for the game to offer (--import FILE); a host hands it to the first launch only.
  std::optional<HandedText> handed;
  // The data folder is one the player can open (false in a browser page).
  bool folderVisible = true;
};

// The scene an app with these options opens first: the one the options ask for, or the game's own.
const std::string& firstSceneOf(const GameDefinition& game, const AppOptions& options);

class App {
public:
  App(const GameDefinition& game, const AppOptions& options, HostServices host);
  ~App();

  // Builds and starts the first scene.
  void start();
  // One frame of game time; realSeconds drives the store's flush schedule.
  void frame(float dt, double realSeconds);
  // The pause notice, then a flush that is on disk before it returns (the app may be killed while paused).
  void pause();
  void resume();
  // The quit notice and a final flush, waited for within a bound; the app must not run frames afterwards.
  // False when the final state did not reach the disk.
  bool quit();
  bool paused() const { return paused_; }
  // True while a scene asked to be replaced and the frame that replaces it has not yet run.
  bool sceneChangePending() const { return !pendingScene_.empty(); }
  // True once the game asked to end the run; the platform then quits.
  bool quitRequested() const { return quitRequested_; }
  // Pointer input for the next frame's input phase; every platform hands its input in here.
  void pointer(const PointerInput& event);
  // A bound key by name ("Back", "Plus", "Minus", a digit) for the next frame's input phase.
  void key(const std::string& name);
  // Outside events (an ad network's notices, say) pass through here, so a recording keeps them and a replay
  // hands them in again; the service of a channel registers its handler.
  void onExternal(const std::string& channel, std::function<void(const std::string&)> handler);
  void deliverExternal(const std::string& channel, const std::string& payload);

  // Records this launch (its screen and the store as read) and every input from now on; call before start.
  void startRecording(AppRecorder& recorder);
  AppRecorder* recorder() const { return recorder_; }

  Scene& scene() { return *scene_; }
  AppContext& context() { return context_; }
  SettingsStore& settings() { return *settings_; }
  const ConfigValues& config() const { return options_.config; }
  // The ad network of this run; scripts and tests drive it.
  SimulatedAdNetwork& ads() { return *ads_; }
  // What plays the sounds of this run.
  Audio& audio() { return *audio_; }
  void setScreenSize(glm::ivec2 size);
  // The state dump: stored settings, then the scene's own sections.
  nlohmann::ordered_json dump() const;

private:
  void openScene(const std::string& name);
  // The dump's "sounds": the last frame's sounds, the loops and the volumes.
  nlohmann::ordered_json soundsSection() const;

  const GameDefinition& game_;
  AppOptions options_;
  HostServices host_;
  std::unique_ptr<SettingsStore> settings_;
  Random random_;
  Templates templates_;
  AppInfo appInfo_;
  // Before the scene, so the scene's components go first and can unsubscribe.
  std::unique_ptr<SimulatedAdNetwork> ads_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<FileAdvertisingId> advertisingId_;
  Clipboard ownClipboard_;
  // The app's own recording audio when the host brings none.
  std::unique_ptr<Audio> ownAudio_;
  Audio* audio_ = nullptr;
  bool firstFrameDone_ = false;
  AppContext context_;
  std::unique_ptr<Scene> scene_;
  std::string pendingScene_;
  std::map<std::string, std::function<void(const std::string&)>> externalHandlers_;
  AppRecorder* recorder_ = nullptr;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace rc
