#pragma once
// The builders of the "Main" interface's screens; the pieces they are built from are in game/views/Layout.
#include "game/views/Layout.h"

class GameController;

namespace mainui {

// The shop: tabs, highlight, dots, the four lists with their rows, and the lock overlay.
void buildShop(rc::Scene& scene, rc::Object& canvas, GameController& gc);
// The top bar, the speed meter, the boost buttons, the multiplier and the holders.
void buildInterface(rc::Scene& scene, rc::Object& canvas, GameController& gc);
// The reward panels, the welcome-back panel and their two backdrops, hidden until one opens; and the
// offline-earnings component on the controller's object. Built over the rest of the interface.
void buildPanels(rc::Scene& scene, rc::Object& canvas, GameController& gc);
// The keyboard's controls and their quit question, over every panel.
void buildKeyControls(rc::Scene& scene, rc::Object& canvas, GameController& gc);

}  // namespace mainui
