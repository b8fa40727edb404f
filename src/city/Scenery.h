#pragma once
// The still parts of a city level: ground, roads, lanes, sidewalks, buildings, trees and props.
#include "city/LevelFile.h"
#include "platform/core/Scene.h"

// Builds the scenery of a level under parent; the ground is tagged "map" and can be hit by rays.
void buildScenery(rc::Scene& scene, const LevelFile& file, rc::Object& parent);
