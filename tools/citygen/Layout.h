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
inline constexpr double kBayPitch = 2.5;        // bays side by side
inline constexpr double kBayRowPitch = 3.0;     // rows of bays behind each other
inline constexpr double kCarLength = 2.4;

// Roads: merged street rows and columns through their nodes, plus one diagonal road per diagonal edge.
void addRoads(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes);

// Checkpoints in number order: the nodes of used checkpoints, a free place on a road for unused ones.
void addCheckpoints(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes);

// A parking lot beside each spot's approach point: bays, door points, lane, back sidewalk and walking paths.
void addParkingSpots(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes, int carCount,
                     const Box& area);

// Sidewalks along the axis-aligned roads.
void addRoadSidewalks(LevelLayout& layout);

// Ground, building lots in the free space, trees and props.
void addScenery(LevelLayout& layout, const Box& area, Rng& rng);

}  // namespace citygen
