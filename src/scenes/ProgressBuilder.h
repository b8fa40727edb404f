#pragma once
// The progress panel (export, import, restore), opened from the settings panel, and the banner that says
// when progress cannot be saved.
#include "platform/core/Scene.h"

class GameController;

namespace mainui {

// The banner under the top bar, hidden while writes succeed.
void buildSaveNotice(rc::Scene& scene, rc::Object& canvas);
// The progress panel's card, hidden until it opens, over the settings panel.
void buildProgressPanel(rc::Scene& scene, rc::Object& canvas, GameController& gc);

}  // namespace mainui
