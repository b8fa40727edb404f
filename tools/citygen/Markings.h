// The paint on the streets, worked out from the roads: where each road meets another (its junctions, with the
// stretch of asphalt they share), the arms that leave them, and the crossings, stop lines, centre lines and parking
// bays laid on them. Shared by the generator, which lays the paint, and the checks, which hold it to the rules.
#pragma once

#include "Geometry.h"
#include "LevelLayout.h"

#include <string>
#include <vector>

namespace citygen {

// Sizes of the paint, in world units.
inline constexpr double kCrossingDepth = 0.45;     // of a zebra crossing, along its road
inline constexpr double kCrossingGap = 0.1;        // between a junction's asphalt and its crossings
inline constexpr double kStopLineWidth = 0.12;
inline constexpr double kStopLineGap = 0.15;       // between a crossing (or a junction) and the stop line before it
inline constexpr double kCentreLineClear = 0.3;    // a centre line stops this short of a stop line or junction
// A stretch of street holds crossings at both its ends only when this much plain asphalt lies between its
// junctions: two crossings and a car's length of road between them.
inline constexpr double kMinCrossingStretch = 2 * (kCrossingGap + kCrossingDepth) + 1.5;
// Where an avenue meets a street at an angle, each arm with a sidewalk gets its crossing as long as the arm holds
// one with its stop line.
inline constexpr double kMinAngledArm = kCrossingGap + kCrossingDepth + kStopLineGap + kStopLineWidth + 0.2;
// A painted bay around each parked car: a car of the longest kind with room on every side.
inline constexpr double kBayLength = 2.6;
inline constexpr double kBayWidth = 1.2;
// The longest and widest car that parks, as drawn.
inline constexpr double kParkedCarLength = 2.52;
inline constexpr double kParkedCarWidth = 0.8;

// Where a road meets other roads: the middle of the crossing along the road, and the stretch of it that the
// crossing roads' asphalt covers.
struct Junction {
    double at = 0;     // along the road from its end a
    double from = 0;   // the shared asphalt along the road
    double to = 0;
    bool angled = false;  // some road meets it at other than a right angle
};

// The junctions along road `index`, in order along it; junctions whose shared asphalt overlaps, or lies too close
// for a crossing between, are one.
std::vector<Junction> junctionsAlong(const std::vector<Strip>& roads, size_t index);

// One arm of a junction: the road leaving it on one side, with the plain asphalt until the next junction or the
// road's end.
struct Arm {
    size_t road = 0;
    Vec2 edge;         // where the arm leaves the junction's asphalt, on the road's centre line
    Vec2 out;          // unit direction along the road away from the junction
    double plain = 0;  // length of plain asphalt along the arm
    bool angled = false;
};

// Every arm of every junction of the level.
std::vector<Arm> junctionArms(const std::vector<Strip>& roads);

// The crossing an arm takes: a strip across its road from kerb to kerb, kCrossingDepth deep, kCrossingGap from the
// junction's asphalt and `shift` farther along (past the way into a parking lot by the junction).
Strip crossingOn(const Arm& arm, double roadWidth, double shift = 0);

// How far a crossing on that arm lies past where it would stand next to the junction; negative when it is not
// across the arm's road at all.
double crossingShift(const Arm& arm, const Strip& crossing);

// Why a crossing on that arm does not fit, or empty when it does: it lands on a sidewalk at both kerbs, lies on its
// own road only and keeps off every parking lot and the ways the cars take into them.
std::string crossingMisfit(const LevelLayout& layout, const Arm& arm, const Strip& crossing);

// Whether an arm's block is long enough for a crossing: a stretch that holds one at both its ends, or any arm of an
// angled junction that holds its own.
bool longEnoughForCrossing(const Arm& arm);

// Whether an arm takes a stop line: behind its crossing, and on every arm of an angled junction, where it fits.
bool takesStopLine(const Arm& arm, bool crossing, double shift = 0);

// How far along an arm its paint reaches from the junction's asphalt.
double paintReach(bool crossing, bool stop, double shift = 0);

// The stop line across the lane that drives into the junction on that arm, behind its crossing when it has one.
Strip stopLineOn(const Arm& arm, double roadWidth, bool crossing, double shift = 0);

// The painted bay around a parked car standing at `parking`, having driven in from `approach`.
Strip bayAround(Vec2 approach, Vec2 parking);

// The footprint of the longest car parked at `parking`, facing away from `approach`.
Strip parkedCar(Vec2 approach, Vec2 parking);

// Lays the paint of a level on its roads and parking lots: crossings, stop lines, centre lines and bays.
void addMarkings(LevelLayout& layout);

}  // namespace citygen
