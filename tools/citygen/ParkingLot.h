// Parking lots beside the spots' approach points: the bays fan out from the approach point, so that a car that
// drives in from it stands straight in its bay, and every lot keeps clear of the roads and of the other lots.
#pragma once

#include "Geometry.h"
#include "LevelLayout.h"
#include "StreetGraph.h"

#include <vector>

namespace citygen {

// The shape of a lot: the bays' centres lie on a circle about the approach point, spread over +-halfAngle.
struct FanLot {
    double halfAngle = 0;  // radians between the middle of the fan and its outermost bays
    double turn = 0;       // radians the middle of the fan turns from straight out of the road
    double radius = 0;     // of the bays' centres
    double depth = 0;      // of the paved lot, from the approach point outward
    double width = 0;      // of the paved lot
};

// The smallest lot for the given number of bays, its fan turned by turnDegrees and leaning no more than widestDegrees
// from straight out, whose bays all lie behind the sidewalk of the road in front.
FanLot fanLot(int bays, int widestDegrees, int turnDegrees);

// The shapes a lot of that many bays may take: the smallest fan, straight out or turned to either side.
std::vector<FanLot> fanChoices(int bays);

// How far a lot of that many bays, its driveway and its back sidewalk may reach from the approach point, along x or z.
double lotReach(int bays);

// A lot laid out from its approach point in direction d (an axis direction, away from the road).
struct LotPlan {
    Vec2 d, e;  // depth direction (away from the road), lateral direction (along the bays)
    FanLot fan;
    Strip paving, driveway, backWalk;
    std::vector<Vec2> bays, doors;  // one per bay, in order across the fan
    Vec2 inLot;                     // where the walking paths enter the lot, behind the bays
};

// The lot of that shape with `bays` bays at the approach point `anchor`, opening toward direction d.
LotPlan planLot(Vec2 anchor, Vec2 d, const FanLot& fan, int bays);

// The lot of each spot of a level, and how deep they reach over the roads and each other in all (0 when clear).
struct LotChoice {
    std::vector<LotPlan> lots;
    double overlap = 0;
};

// Chooses each spot's lot (direction and shape) so that they keep clear of the level's roads and of each other, in
// the zoomed-out view and near the play area.
LotChoice chooseLots(const LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes, const Box& area);

// A parking lot beside each spot's approach point, facing the way that keeps every lot clear of the roads (road and
// sidewalks) and of each other: paving, driveway, back sidewalk with two walking paths, bays and door points.
void addParkingSpots(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes, int carCount,
                     const Box& area);

}  // namespace citygen
