// The layout steps of the generator, from the street grid to the scenery; each adds to a LevelLayout.
#pragma once

#include "StreetGraph.h"
#include "LevelLayout.h"
#include "Rng.h"

#include <vector>

namespace citygen {

// Sizes of the street furniture, in world units.
inline constexpr double kRoadWidth = 1.8;
inline constexpr double kSidewalkWidth = 0.7;
inline constexpr double kCarLength = 2.4;       // a bay's length
inline constexpr double kCarRoom = 1.2;         // the width a car needs at the inner end of its bay
inline constexpr double kMinBayGap = 2.05;      // between the centres of neighbouring bays, 2 after rounding
inline constexpr double kDoorOffset = 0.75;     // a door point beside its bay's centre
inline constexpr double kLampPitch = 4.0;       // lamps along a sidewalk

// Roads: merged street rows and columns through their nodes, plus one diagonal road per diagonal edge.
void addRoads(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes);

// Checkpoints in number order: the nodes of used checkpoints, a free place on a road for unused ones.
void addCheckpoints(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes);

// Sidewalks along both sides of every road.
void addRoadSidewalks(LevelLayout& layout);

// Ground, building lots in the free space, trees and props.
void addScenery(LevelLayout& layout, const Box& area, Rng& rng);

}  // namespace citygen
