#pragma once
// A headless "Main" for the benchmarks: in-memory store, fixed clock, quiet log.
#include <memory>
#include <string>

#include "game/GameController.h"
#include "platform/app/App.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "scenes/Game.h"

namespace ridecity::bench {

// A game past the tutorial with every car bought at level 5 and the suburb tab on screen.
inline const std::string busyCityText =
    R"({"firstTime":false,"tutorial":false,"tutorialBought":true,"money":100000,"gems":10,)"
    R"("items":[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5],"itemsU":[1,1,1,1,1],"DPS":0,)"
    R"("upgrades":[0,0,0,0,0],"multiplier":1,"lastOpenedLevel":0})";

class BenchGame {
public:
  // audio: the sound the game plays through (none: the recording one); choices: the player's stored settings.
  explicit BenchGame(rc::Audio* audio = nullptr, const std::string& choices = "") {
    log.quiet = true;
    rc::AppOptions options;
    options.firstScene = "Main";
    game = std::make_unique<rc::App>(ridecityGame(), options,
                                     rc::HostServices{&clock, &log, &haptics, &browser, {}, nullptr, audio});
    game->settings().setString("sv", busyCityText);
    if (!choices.empty()) game->settings().setString("settings", choices);
    game->start();
  }
  GameController& gc() { return *game->scene().findComponent<GameController>(); }

  rc::GameTimeClock clock{1700000000};
  rc::Log log;
  rc::Haptics haptics;
  rc::Browser browser;
  std::unique_ptr<rc::App> game;
};

}  // namespace ridecity::bench
