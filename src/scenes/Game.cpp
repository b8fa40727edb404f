/*
 * Assembles the game definition that the app runs. Both functions fill a static local on the first
 * call and return the same object afterwards, so the artwork pointer stored in the definition
 * stays valid while the game runs.
 */
#include "scenes/Game.h"

#include "city/CityArt.h"
#include "game/GameConfig.h"
#include "scenes/InterfaceArt.h"
#include "scenes/BusyScene.h"
#include "scenes/ConsentScene.h"
#include "scenes/MainScene.h"
#include "sound/SoundCues.h"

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
    g.scenes[busyScene] = buildBusyScene;
    g.registerTemplates = registerMainTemplates;
    g.appInfo.version = RIDECITY_VERSION;
    g.appInfo.packageId = RIDECITY_APP_ID;
    g.sounds = gameSoundNames();
    // Has to be a key of the scenes map filled above, as does the replay scene below.
    g.firstScene = consentScene;
    // Replays from before the gate was first did not name their scene; those runs began in "Main".
    g.firstSceneOfVersion1Replays = "Main";
    return g;
  }();
  return game;
}
