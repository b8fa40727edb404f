#include "Generator.h"

#include "Layout.h"
#include "LevelChecks.h"
#include "LevelJson.h"
#include "Markings.h"
#include "ParkingLot.h"
#include "Placement.h"
#include "Rng.h"

#include <cmath>

namespace citygen {

namespace {

// The play area of the level, rounded to 0.01 so that the layout does not hang on the last bits of sin and cos.
Box roundedPlayArea(int level) {
    const Box area = cameraPlayArea(level);
    auto r = [](double v) { return std::round(v * 100.0) / 100.0; };
    return {{r(area.min.x), r(area.min.z)}, {r(area.max.x), r(area.max.z)}};
}

}  // namespace

LevelLayout generateLevel(const LevelRoutes& routes, const StreetPlan& plan, std::uint32_t seed) {
    Rng rng(seed * 2654435761u + static_cast<std::uint32_t>(routes.level));
    const Box area = roundedPlayArea(routes.level);

    const StreetGraph graph = buildStreetGraph(routes);
    const std::vector<Vec2> nodes = placePlan(graph, plan, routes.level);

    LevelLayout layout;
    layout.level = routes.level;
    layout.seed = seed;
    addRoads(layout, graph, nodes);
    addCheckpoints(layout, graph, nodes);
    addParkingSpots(layout, graph, nodes, routes.carCount, area);
    addRoadSidewalks(layout);
    addScenery(layout, area, rng);
    addMarkings(layout);
    return layout;
}

std::string generateLevelJson(const LevelRoutes& routes, const StreetPlan& plan, std::uint32_t seed) {
    return writeLevelJson(generateLevel(routes, plan, seed));
}

}  // namespace citygen
