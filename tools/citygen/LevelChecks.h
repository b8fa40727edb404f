// The layout rules every committed level file must hold, as plain functions shared by citygen and its test.
#pragma once

#include "Geometry.h"
#include "LevelLayout.h"
#include "RouteTable.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace citygen {

// The ground under the view centre while the camera pans over the level at nearest zoom.
Box cameraPlayArea(int level);

// Quality figures and rule breaks of one level.
struct LevelReport {
    int level = 0;
    int roadLegs = 0;                // distinct legs between approach points and checkpoints
    int axisLegs = 0;                // of those, axis aligned
    int diagonalCheckpointLegs = 0;  // diagonal legs between two checkpoints
    int diagonalApproachLegs = 0;    // diagonal legs between an approach point and a checkpoint
    double minCheckpointSpacing = 0;
    int legsOffRoad = 0;       // distinct legs (parking legs included) not inside roads and lanes
    int legsCrossingLots = 0;  // distinct legs crossing a building lot
    int pathLegsOffSidewalk = 0;
    int pathLegsCrossingLots = 0;
    std::vector<std::string> errors;  // one line per broken rule

    double axisShare() const { return roadLegs ? static_cast<double>(axisLegs) / roadLegs : 1.0; }
    bool ok() const { return errors.empty(); }
};

// Tolerances of the rules.
inline constexpr double kCoverTolerance = 0.05;   // a leg may leave its road by this much
inline constexpr double kCoverStep = 0.1;         // sampling step along legs
inline constexpr double kLotTolerance = 0.01;     // a leg may graze a lot's edge by this much
inline constexpr double kMinCheckpointGap = 2.0;  // smallest allowed distance of two checkpoints
inline constexpr double kDoorReach = 1.5;         // largest allowed door-to-parking distance
inline constexpr double kAreaMargin = 3.0;        // roads may reach this far beyond the play area
inline constexpr double kAreaCover = 0.75;        // roads must span at least this share of the area per axis

// Checks a laid-out level against the route table of its level.
LevelReport checkLevel(const LevelLayout& layout, const LevelRoutes& routes);

// Checks a parsed level file: every 3D point on the ground (y = 0), then checkLevel. Malformed files are errors.
LevelReport checkLevelFile(const nlohmann::json& doc, const LevelRoutes& routes);

// One line of quality figures, e.g. for the tool's output.
std::string formatReport(const LevelReport& report);

}  // namespace citygen
