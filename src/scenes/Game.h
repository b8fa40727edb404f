#pragma once
// The game as the app sees it: its scenes, its templates, the first scene, its artwork and its configuration.
#include "platform/app/App.h"

// The whole game definition; built once and shared by every launch.
const rc::GameDefinition& ridecityGame();
// Every sprite, shape and gait the game draws by name; built once.
const rc::Artwork& ridecityArtwork();
