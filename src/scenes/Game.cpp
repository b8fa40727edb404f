#include "scenes/Game.h"

#include "city/CityArt.h"
#include "game/GameConfig.h"
#include "scenes/InterfaceArt.h"
#include "scenes/ConsentScene.h"
#include "scenes/MainScene.h"

const rc::Artwork& ridecityArtwork() {
  static const rc::Artwork art = [] {
    rc::Artwork a;
    addInterfaceArt(a);
    addCityArt(a);
    return a;
  }();
  return art;
}

const rc::GameDefinition& ridecityGame() {
  static const rc::GameDefinition game = [] {
    rc::GameDefinition g;
    g.artwork = &ridecityArtwork();
    g.configSchema = configSchema();
    g.scenes[consentScene] = buildConsentScene;
    g.scenes["Main"] = buildMainScene;
    g.registerTemplates = registerMainTemplates;
    // The consent scene is built and reachable with --scene; it goes first once replays record the first scene.
    g.firstScene = "Main";
    return g;
  }();
  return game;
}
