#pragma once
// The real "Main" scene on a fresh data folder, with stored settings written before launch, clicked through
// the event system as a player's pointer would.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <map>
#include <vector>

#include "../game/MainGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "settings/SettingsPanel.h"

namespace ridecity::test {

// A player past the first-run lessons with one car, some money and gems.
inline const std::string playedGameText =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":5000,"gems":12,)"
    R"("items":[3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[1,0,0,0,0],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":10,"lastOpenedLevel":0})";

class SettingsGame {
public:
  // Writes the settings file (the given strings and ints) and launches on it.
  explicit SettingsGame(const std::map<std::string, std::string>& strings = {{"sv", playedGameText}},
                        const std::map<std::string, int>& ints = {{"pp_accept", 1}}) {
    std::ofstream(std::filesystem::path(folder.path) / "settings.json")
        << nlohmann::json{{"ints", ints}, {"floats", nlohmann::json::object()}, {"strings", strings}}.dump();
    launch();
  }

  GameController& gc() { return g->gc(); }
  rc::Scene& scene() { return g->game->scene(); }
  SettingsPanel& panel() { return *gc().settingsPanel; }
  rc::SettingsStore& store() { return g->game->settings(); }
  bool shown(const std::string& name) {
    const rc::Object* o = scene().find(name);
    return o && o->activeInHierarchy();
  }

  // A press and release over the centre of a shown interface object, then one frame.
  void click(const std::string& name) {
    rc::Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name << " is not shown";
    const rc::Canvas* canvas = scene().findComponent<rc::Canvas>();
    const glm::vec2 centre = canvas->canvasToScreen(o->get<rc::RectTransform>()->canvasRect().center());
    g->game->pointer({rc::PointerInput::Phase::Down, 0, centre});
    g->game->pointer({rc::PointerInput::Phase::Up, 0, centre});
    g->frames(1);
  }

  // Quits and starts again from the files on disk.
  void relaunch() {
    ASSERT_TRUE(g->game->quit());
    g.reset();
    launch();
  }

  // The files of the data folder whose names start with a prefix.
  std::vector<std::filesystem::path> files(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path))
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
  }
  std::string logText() const {
    std::string all;
    for (const std::string& line : g->log.lines()) all += line + "\n";
    return all;
  }

  TempDir folder;
  std::unique_ptr<MainGame> g;
  // The store's file layer from the next launch on; the real disk when null.
  std::shared_ptr<rc::FileSystem> fileLayer;

private:
  void launch() {
    MainGameOptions options;
    options.dataDir = folder.path;
    options.files = fileLayer;
    g = std::make_unique<MainGame>(options);
  }
};

}  // namespace ridecity::test
