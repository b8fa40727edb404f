// Moves a level's street plan to where the level lies in the city.
#pragma once

#include "Geometry.h"
#include "StreetGraph.h"
#include "StreetPlan.h"

#include <vector>

namespace citygen {

// The distance of neighbouring street lines wherever no diagonal leg runs across the block between them.
inline constexpr double kStreetPitch = 6.0;

// How much wider and deeper than the near zoom's pan range a level's streets may be; less across, where the
// levels stand side by side.
inline constexpr double kPanGrowthX = 8.0;
inline constexpr double kPanGrowthZ = 12.0;

// The margin the level keeps inside the fully zoomed-out view, in normalised screen units.
inline constexpr double kViewMargin = 0.02;

// World positions of the graph's used nodes (rounded to 3 decimals): the plan's lattice widened, turned by one of the eight
// symmetries of the square and shifted so that the level, lots included, lies well inside the fully zoomed-out
// view and, in the first-run level, the first car's bay, door and walks inside the view the lessons ask for it in,
// as near the centre of the near zoom's pan range as that allows. A fitted plan ("widen": false) stands as it is.
// Throws when the plan lacks a used node.
std::vector<Vec2> placePlan(const StreetGraph& graph, const StreetPlan& plan, int level);

}  // namespace citygen
