#pragma once
// The settings button beside the boost buttons, and the settings panel over the other panels.
#include "platform/core/Scene.h"

class GameController;

namespace mainui {

// The gear button under the top bar; built with the rest of the interface, under the panels' backdrop.
void buildSettingsButton(rc::Scene& scene, rc::Object& canvas, GameController& gc);
// The settings panel, its calls and its dump section; built after the other panels, over their backdrop.
void buildSettingsPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc);

}  // namespace mainui
