#pragma once
// The services a scene's components reach, handed in by the platform so tests can pass fakes.
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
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
class Clipboard;

// A text handed to the game from outside the window's controls (a file named on the command line or dropped on
// the window), waiting for the game to take it.
struct HandedText {
  // Where it came from: the file's path.
  std::string from;
  std::string text;
  // Why the file could not be read; empty when text holds it.
  std::string error;
};

// What the game runs on, for the texts that name where it keeps things.
enum class HostKind { Desktop, Page, Phone };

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
  // The system's clipboard (a run without one keeps its texts in memory).
  Clipboard* clipboard = nullptr;
  // A handed text the game has not taken yet.
  std::optional<HandedText> handed;
  // The data folder is one the player can open and see (false in a browser page, whose folder lives in its store).
  bool folderVisible = true;
  // The folder of the stored settings and the log; empty when nothing is stored on disk.
  std::string dataDir;
  // Screen size in pixels; the platform keeps it current.
  glm::ivec2 screenSize{540, 960};
  // Smooth edges, shadows and facade detail are drawn; weak devices and benchmarks turn them off.
  bool detailedGraphics = true;
  // Shows controls meant for testing and demos.
  bool developer = false;
  // The desktop (and a headless run), the browser's page or a phone's app.
  HostKind host = HostKind::Desktop;
  // Width of a line of text in canvas units at a font size; set by a platform that has a font.
  std::function<float(const std::string& text, float fontSize, bool bold)> measureText;
  // Asks the app to replace the scene at the end of the frame.
  std::function<void(const std::string&)> loadScene;
  // Asks the platform to end the run after this frame, with the quit notice and the last flush.
  std::function<void()> requestQuit;
};

}  // namespace rc
