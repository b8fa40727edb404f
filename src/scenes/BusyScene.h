#pragma once
// The scene a second start on a data folder in use shows: one message and a button that ends the run.
#include "platform/core/Scene.h"

// The scene's name among the game's scenes.
inline const std::string busyScene = "Busy";
// What the second start says, in its window or on standard error.
inline const std::string busyMessage = "Ridecity is already running with this data folder";

void buildBusyScene(rc::Scene& scene);
