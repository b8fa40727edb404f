#pragma once
// The game as the app sees it: its scenes, its templates and the first scene.
#include "platform/core/App.h"

// The whole game definition; built once and shared by every launch.
const rc::GameDefinition& ridecityGame();
