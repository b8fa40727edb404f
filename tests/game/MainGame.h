#pragma once
// The real "Main" scene in a headless app with its own clock, log and store, shared by the game and scene tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/GameController.h"
#include "game/shop/Item.h"
#include "game/shop/UpgradeItem.h"
#include "platform/app/App.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/RecordingAudio.h"
#include "scenes/Game.h"

namespace ridecity::test {

inline const std::string newGameText =
    R"({"firstTime":true,"tutorial":true,"tutorialBought":false,"money":50,"gems":0,)"
    R"("items":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[0,0,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0})";

// Past the tutorial with the first car bought, so the camera stands where a test puts it.
inline const std::string pastTutorial =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":50,"gems":0,)"
    R"("items":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[0,0,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0})";

// A fresh folder under the system's temp folder, removed at the end of the test.
class TempDir {
public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ridecity-game-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct MainGameOptions {
  std::string dataDir;  // empty: the store lives in memory only
  // The store's file layer under dataDir; the real disk when null.
  std::shared_ptr<rc::FileSystem> files;
  glm::ivec2 screen{540, 960};
  bool developer = false;
  // Stored under "sv" before the scene starts, when set.
  std::optional<std::string> stored;
  // The scene the app opens with: past the consent scene, unless a test plays that one.
  std::string firstScene = "Main";
  // What the game runs on, for the texts that name where it keeps things.
  rc::HostKind host = rc::HostKind::Desktop;
};

inline MainGameOptions withStored(const std::string& text, const std::string& dataDir = "") {
  MainGameOptions o;
  o.stored = text;
  o.dataDir = dataDir;
  return o;
}

inline MainGameOptions withScreen(glm::ivec2 screen) {
  MainGameOptions o;
  o.screen = screen;
  return o;
}

inline MainGameOptions asDeveloper() {
  MainGameOptions o;
  o.developer = true;
  return o;
}

// One launch of the game on the "Main" scene, or on the one the options name.
class MainGame {
public:
  explicit MainGame(const MainGameOptions& options = {}) {
    log.quiet = true;
    rc::AppOptions app;
    app.dataDir = options.dataDir;
    app.files = options.files;
    app.screen = options.screen;
    app.developer = options.developer;
    app.firstScene = options.firstScene;
    app.host = options.host;
    game = std::make_unique<rc::App>(ridecityGame(), app,
                                     rc::HostServices{&clock, &log, &haptics, &browser, {}, nullptr, &audio});
    if (options.stored) game->settings().setString("sv", *options.stored);
    game->start();
  }

  GameController& gc() { return *game->scene().findComponent<GameController>(); }
  Item& row(int n) { return *gc().Items[n]; }
  UpgradeItem& upgrade(int u) { return *gc().ItemsU[u]; }
  std::string stored() { return game->settings().getString("sv"); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) game->frame(1.0f / 60.0f, 1.0 / 60.0);
  }
  // The label beside the speed meter that shows the top of the boost.
  std::string boostLimitText() { return gc().ShkalaLimitText->text; }
  // The player is past the first-run lessons.
  void endTutorial() { gc().sv.tutorial = false; }

  rc::GameTimeClock clock{1700000000};
  rc::Log log;
  rc::Haptics haptics;
  rc::Browser browser;
  // What the game would have played.
  rc::RecordingAudio audio;
  std::unique_ptr<rc::App> game;
};

}  // namespace ridecity::test
