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

// A point on the screen in normalised units: x from -1 (left) to 1 (right), y from -1 (bottom) to 1 (top).
struct ScreenPoint {
    double x = 0;
    double y = 0;
    bool inFront = false;  // false when the point lies behind the camera
};

// The narrowest window the game frames the city for: portrait 9:16.
inline constexpr double kViewAspect = 9.0 / 16.0;
// The shop covers the lower 340 of the 800 canvas units; the city shows above it.
inline constexpr double kShopTop = -1.0 + 2.0 * 340.0 / 800.0;

// Where the ground point p, raised by height, shows with the camera fully zoomed out over the level.
ScreenPoint farViewPoint(int level, Vec2 p, double height);

// How far inside the part of the screen above the shop a screen point lies; negative when outside.
double viewMargin(const ScreenPoint& s);

// The level a new game opens on, where the first-run lessons ask for the first car.
inline constexpr int kFirstRunLevel = 0;
// The top bar covers the upper 78 of the 800 canvas units of a portrait window.
inline constexpr double kTopBarBottom = 1.0 - 2.0 * 78.0 / 800.0;
// How far inside the city's part of that view the first car's bay, door and passenger walks keep, in normalised
// screen units (a tenth of a unit is a twentieth of a portrait window's width).
inline constexpr double kStartViewMargin = 0.1;

// Where the ground point p, raised by height, shows when the lessons ask for the first car: the camera zoomed in to
// the nearest over the level at the pan position it starts at. Normalised like farViewPoint; every window frames the
// same 9:16 picture, so one check holds for all sizes.
ScreenPoint startViewPoint(int level, Vec2 p, double height);

// How far inside the start view's room between the shop and the top bar a screen point lies; negative when outside.
double startViewMargin(const ScreenPoint& s);

// The window sizes the game frames the city for: phones of 9:16 and a 16:9 desktop window.
inline constexpr int kWindowSizes[][2] = {{540, 960}, {720, 1280}, {1080, 1920}, {1440, 2560}, {1280, 720}};

// True when the ground point p, raised by height, shows with the camera fully zoomed out over the level in a window
// of that size, inside the room the interface leaves the city: above the shop in a portrait window, beside the
// interface column in a landscape one (left of it, and right of it for the metropolis). The game fits the 9:16
// picture above the shop into that room.
bool inWindowRoom(int level, Vec2 p, double height, int windowWidth, int windowHeight);

// Quality figures and rule breaks of one level.
struct LevelReport {
    int level = 0;
    int roadLegs = 0;                // distinct legs between approach points and checkpoints
    int axisLegs = 0;                // of those, axis aligned
    int diagonalCheckpointLegs = 0;  // diagonal legs between two checkpoints
    int diagonalApproachLegs = 0;    // diagonal legs between an approach point and a checkpoint
    double diagonalLength = 0;       // units of road along the diagonal legs
    double minCheckpointSpacing = 0; // between checkpoints at distinct places
    double extentX = 0;              // of the legs between approach points and checkpoints
    double extentZ = 0;
    int legsOffRoad = 0;       // distinct legs (parking legs included) not inside roads and lanes
    int legsCrossingLots = 0;  // distinct legs crossing a building lot
    int pathLegsOffSidewalk = 0;
    int pathLegsCrossingLots = 0;
    int lampsOutOfPlace = 0;
    int lotsOverRoads = 0;  // parking lots that reach over a road or its sidewalks beyond their entrance
    int lotsOverLots = 0;   // parking lots that reach over another
    int lotsCuttingSidewalks = 0;   // driveways where the sidewalk in front does not run on across them
    int crossingsOnShortBlocks = 0;
    int crossingsOutOfPlace = 0;    // off the sidewalks, on another road, on a parking lot or the way into one
    int angledArmsUnmarked = 0;     // arms of angled junctions without the crossing or stop line they take
    int strayCentreLines = 0;       // centre lines off their road's middle or into a junction
    int carsOutsideBays = 0;
    int baysOffLots = 0;            // bays off their lot's paving or over another bay
    std::vector<std::string> errors;  // one line per broken rule

    double axisShare() const { return roadLegs ? static_cast<double>(axisLegs) / roadLegs : 1.0; }
    int diagonalLegs() const { return diagonalCheckpointLegs + diagonalApproachLegs; }
    bool ok() const { return errors.empty(); }
};

// Tolerances of the rules.
inline constexpr double kCoverTolerance = 0.05;   // a leg may leave its road by this much
inline constexpr double kCoverStep = 0.1;         // sampling step along legs
inline constexpr double kLotTolerance = 0.01;     // a leg may graze a lot's edge by this much
inline constexpr double kDoorReach = 1.5;         // largest allowed door-to-parking distance
inline constexpr double kAreaMargin = 8.0;        // roads may reach this far beyond the near zoom's pan range
inline constexpr double kLotEntrance = 1.2;      // how far into its lot the road at an approach point may reach
inline constexpr double kMinStreetAngle = 15.0;  // degrees between streets that meet, unless they run on
inline constexpr double kMaxExtentX = 70.0;       // the legs of a level fit in this many units across
inline constexpr double kMaxExtentZ = 60.0;       // and this many deep

// What a level's street grid may hold at most: diagonal legs, their length, and the closest checkpoints.
struct StreetLimits {
    int diagonalLegs;
    double diagonalLength;
    double checkpointGap;
};

// The limits of each level: the suburb fully axis-aligned, the center and the metropolis with a few avenues.
StreetLimits streetLimits(int level);

// The height of a lamp post with its head; the renderer draws no taller lamp.
inline constexpr double kLampHeight = 1.1;

// True when a lamp at p stands on a sidewalk, off every road, lane and building lot, and hides no road or lane from
// any view the camera rig takes (the camera looks the same way from every zoom, so a post hides only the ground
// just beyond it).
bool lampStandsClear(const LevelLayout& layout, Vec2 p);

// What one parking lot covers: the driveway from its approach point (the entrance) across the road and the
// sidewalk in front, and the rest (paving, back sidewalk), which keeps clear of every road and its sidewalks.
struct LotFootprint {
    Vec2 entrance;
    std::vector<Strip> driveways;
    std::vector<Strip> parts;
};

// How far two strips must overlap to count, so that lots laid edge to edge (after rounding) do not.
inline constexpr double kLotOverlap = 0.02;

// How deep a lot reaches over the roads, summed over them: any road or its sidewalks under its paving or back
// sidewalk, and any road other than those through its entrance under its driveway beyond the road in front. 0 when
// it keeps clear.
double lotOverRoads(const LotFootprint& lot, const std::vector<Strip>& roads);

// How deep two lots overlap, summed over their parts (driveways included); 0 when they keep apart.
double lotOverLot(const LotFootprint& a, const LotFootprint& b);

// Checks a laid-out level against the route table of its level.
LevelReport checkLevel(const LevelLayout& layout, const LevelRoutes& routes);

// Checks a parsed level file: every 3D point on the ground (y = 0), then checkLevel. Malformed files are errors.
LevelReport checkLevelFile(const nlohmann::json& doc, const LevelRoutes& routes);

// The open water between the grounds of two levels.
inline constexpr double kLevelGap = 3.0;

// Checks that the levels lie apart, kLevelGap or more between their grounds. One line per pair too close.
std::vector<std::string> checkLevelsApart(const std::vector<LevelLayout>& layouts);

// One line of quality figures, e.g. for the tool's output.
std::string formatReport(const LevelReport& report);

}  // namespace citygen
