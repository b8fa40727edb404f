#include "scenes/Game.h"

#include "scenes/MainScene.h"

const rc::GameDefinition& ridecityGame() {
  static const rc::GameDefinition game = [] {
    rc::GameDefinition g;
    g.scenes["Main"] = buildMainScene;
    g.registerTemplates = registerMainTemplates;
    g.firstScene = "Main";
    return g;
  }();
  return game;
}
