#pragma once
// The digests of "Main" that a replay compares once a game-second.
#include "platform/core/Scene.h"

class GameController;

// Registers sv (the save record as stored), cars, humans (positions and trip state), speed (tap speed and
// boost) and camera (the main camera's place, turn and view).
void addMainChecksums(rc::Scene& scene, const GameController& gc);
