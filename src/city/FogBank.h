#pragma once
// The cloud bank that covers a locked city level: an opaque cover over the whole level with puffs on its edges.
#include <string>

#include "city/LevelFile.h"
#include "platform/core/Scene.h"

// The highest the cover may reach: below the camera at its nearest zoom (29.13 up), with room for its near plane.
inline constexpr float fogCeiling = 27.5f;

// The tag of the cover's box, which reaches as far as the puffs do.
inline constexpr const char* cloudTag = "Cloud";

// Builds the bank named name over the level of file: the cover "Cover" over the ground, taller than every
// building, and the puffs "Puff" along its top and foot. Deactivating the returned object lifts the fog.
rc::Object& buildFogBank(rc::Scene& scene, const std::string& name, const LevelFile& file);

// The top of the cover over a level: a little above its tallest building, antennas included.
float fogTop(const LevelFile& file);
