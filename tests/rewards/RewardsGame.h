#pragma once
// The real "Main" scene for a player past the first-run lessons, with the stored settings written to a real
// data folder before launch, and short ways to read the panels.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../game/MainGame.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "rewards/AfkController.h"

namespace ridecity::test {

// A stored game of a returning player: past the tutorial and paused before.
inline std::string returningGameText(int dps = 302, int money = 50, int gems = 0, int share = 0, int limit = 0) {
  return fmt::format(
      R"({{"firstTime":false,"tutorial":false,"tutorialBought":true,"money":{},"gems":{},)"
      R"("items":[1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"itemsU":[0,0,{},{},0],"DPS":{},)"
      R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0}})",
      money, gems, share, limit, dps);
}

inline std::string atText(int y, int mo, int d, int h, int mi, int s) {
  return fmt::format(R"({{"date":[{},{},{},{},{},{}]}})", y, mo, d, h, mi, s);
}

// The game clock of MainGame starts at 1700000000: 2023-11-14 22:13:20 on the wall.
inline const std::string clockStartAt = atText(2023, 11, 14, 22, 13, 20);

// A launch with "sv" and, when given, "at" in the settings file of a fresh data folder; by default the player
// was last seen just now, so no panel opens at launch.
class RewardsGame {
public:
  explicit RewardsGame(const std::string& sv = returningGameText(),
                       const std::optional<std::string>& at = clockStartAt) {
    nlohmann::json strings = {{"sv", sv}};
    if (at) strings["at"] = *at;
    std::ofstream(std::filesystem::path(folder.path) / "settings.json")
        << nlohmann::json{{"ints", nlohmann::json::object()}, {"floats", nlohmann::json::object()}, {"strings", strings}}
               .dump();
    MainGameOptions options;
    options.dataDir = folder.path;
    g = std::make_unique<MainGame>(options);
  }

  GameController& gc() { return g->gc(); }
  rc::Scene& scene() { return g->game->scene(); }
  AfkController& afk() { return *gc().get<AfkController>(); }
  bool shown(rc::Object* o) { return o->activeInHierarchy(); }
  int index(rc::Object* o) { return o->transform.siblingIndex(); }
  // Presses an interface button by its object's name, as a click would.
  void press(const std::string& name) {
    rc::Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->activeInHierarchy()) << name;
    o->get<rc::Button>()->click();
  }
  // A pointer press and release at the centre of the named interface object, through the event system.
  void click(const std::string& name) {
    rc::Object* o = scene().find(name);
    ASSERT_NE(o, nullptr) << name;
    const rc::Canvas* canvas = scene().findComponent<rc::Canvas>();
    const glm::vec2 centre = canvas->canvasToScreen(o->get<rc::RectTransform>()->canvasRect().center());
    g->game->pointer({rc::PointerInput::Phase::Down, 0, centre});
    g->game->pointer({rc::PointerInput::Phase::Up, 0, centre});
    g->frames(1);
  }
  // Runs an operation as a script's call does; the ad buttons take clicks only once their ad slot has an ad.
  void call(const std::string& name) { ASSERT_EQ(scene().automation.call(name, {}), "") << name; }
  void seconds(float s) { g->frames(static_cast<int>(s * 60.0f + 0.5f)); }

  TempDir folder;
  std::unique_ptr<MainGame> g;
};

}  // namespace ridecity::test
