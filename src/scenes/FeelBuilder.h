#pragma once
// The feel of "Main": camera rig, map touch surface, zoom buttons, tap markers, button pulses,
// the boost and camera automation, and the effect templates.
#include "platform/core/Scene.h"
#include "platform/core/Templates.h"

class GameController;

// Adds the rig to the controller's object, the map surface beneath the interface, the zoom buttons
// and the tap markers, and registers the automation; run before the scene starts.
void buildFeel(rc::Scene& scene, GameController& gc);
// The money burst, meter burst, fireworks and their particles ("SalutPartL", "SalutPartR").
void registerFeelTemplates(rc::Templates& templates);
