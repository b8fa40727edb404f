#pragma once
// What scripts and tests reach in "Main": the controller's calls, state setters and the dump sections.
#include <nlohmann/json.hpp>
#include "game/views/Describe.h"
#include "platform/core/Scene.h"

class GameController;

// Registers the calls, the "sv" and "gc" setters and the sv, gc, ui, rows and upgrades dump sections.
void setupMainAutomation(rc::Scene& scene, GameController& gc);
