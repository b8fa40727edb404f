#pragma once
// The services a scene's components reach, handed in by the platform so tests can pass fakes.
#include <functional>
#include <glm/vec2.hpp>
#include <string>

namespace rc {

class SettingsStore;
class Clock;
class Log;
class Haptics;
class Audio;
class Browser;
struct AppInfo;
class Random;
class Templates;
class Artwork;
class ConfigValues;
class AdNetwork;
class HttpClient;
class AdvertisingId;
class ScreenOverlay;

struct AppContext {
  SettingsStore* settings = nullptr;
  Clock* clock = nullptr;
  Log* log = nullptr;
  Haptics* haptics = nullptr;
  // Sounds, loops and music; never null in a running app (a run without a device records instead).
  Audio* audio = nullptr;
  Browser* browser = nullptr;
  AppInfo* appInfo = nullptr;
  Random* random = nullptr;
  Templates* templates = nullptr;
  // The checked release values, by the keys of the game's configuration schema.
  const ConfigValues* config = nullptr;
  // The sprites, shapes and gaits the game registered for the renderer.
  const Artwork* artwork = nullptr;
  AdNetwork* ads = nullptr;
  HttpClient* http = nullptr;
  AdvertisingId* advertisingId = nullptr;
  // Shown above the interface and offered the pointer first (the ad network's banner and ads).
  ScreenOverlay* overlay = nullptr;
  // The folder of the stored settings and the log; empty when nothing is stored on disk.
  std::string dataDir;
  // Screen size in pixels; the platform keeps it current.
  glm::ivec2 screenSize{540, 960};
  // Shows controls meant for testing and demos.
  bool developer = false;
  // Width of a line of text in canvas units at a font size; set by a platform that has a font.
  std::function<float(const std::string& text, float fontSize, bool bold)> measureText;
  // Asks the app to replace the scene at the end of the frame.
  std::function<void(const std::string&)> loadScene;
  // Asks the platform to end the run after this frame, with the quit notice and the last flush.
  std::function<void()> requestQuit;
};

}  // namespace rc
