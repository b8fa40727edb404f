#pragma once
// The "Tutorial" template: the lessons' finger and ribbon over the interface, and its dump section.
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

class GameController;

inline const std::string tutorialTemplate = "Tutorial";

void registerTutorialTemplates(rc::Templates& templates);
// The "tutorial" dump section: the lessons' state, or null once they are over.
void registerTutorialAutomation(rc::Scene& scene, GameController& gc);
