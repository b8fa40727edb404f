/*
 * Judges a finished level layout against the rules of the street generator and gathers every break
 * as text and counters in one LevelReport. checkLevelFile first tests the raw JSON points, then
 * converts the document and hands it to checkLevel, which runs the separate checks in turn.
 * checkCounts and countsOk come first, because the later checks index spots, cars and checkpoints
 * without testing the ranges again. The camera projections, the lamp test and the lot overlap
 * measures at namespace level take no report, so code that is still placing things can call them
 * too. Positions are ground points (x, z), and geometry comparisons carry small tolerances so that
 * touching or rounded shapes pass.
 */
#include "LevelChecks.h"

#include "Layout.h"
#include "Markings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

namespace citygen {

namespace {

// The camera's framing of each level: the near zoom's pan range and the far zoom's position.
// centerX and centerZ are the pan position the camera starts at, in parts of the near zoom's pan range.
struct Framing {
    // minX and minZ are the low corner of the near zoom's pan range and deltaX and deltaZ its
    // size. maxX, maxY and maxZ are no upper bounds but the far zoom's camera position, which is
    // why maxX is below minX in every row. deltaCam shifts a level along x and has to be added to
    // each camera x taken from here.
    double minX, maxX, deltaX, maxY, minZ, maxZ, deltaZ, deltaCam, centerX, centerZ;
};

// A level outside 0..2 gets the nearest row: -1 reads level 0 and 7 reads level 2. A wrong level
// number in a layout is therefore reported by checkCounts instead of reading past the table.
const Framing& framing(int level) {
    static const Framing framings[3] = {{-26.5, -43.7, 34.5, 123.4, -31.1, -76.3, 22.17, 0, 0.6, 0.673},
                                        {-27.7, -49.6, 36, 148.2, -39.1, -91.5, 40.63, 65, 0.27, 0.42},
                                        {-36.62, -60.9, 61.55, 201.2, -44.4, -119.2, 62.5, 145, 0.55, 0.59}};
    return framings[std::clamp(level, 0, 2)];
}

constexpr double kPi = 3.14159265358979323846;
// Both angles are fixed for all levels and both zooms. Every projection here and the shadow test
// in lampStandsClear rely on the camera moving without ever turning.
constexpr double kPitch = 60.41 * kPi / 180, kYaw = 29.9 * kPi / 180;
constexpr double kNearHeight = 29.13;
constexpr double kLensDegrees = 45.0;

}  // namespace

// Moves the camera's pan rectangle along the view direction until it lies on the ground, which
// gives the points the middle of the screen can look at. For level 0 the shift is about (8.25,
// 14.34), so the camera's low corner (-26.5, -31.1) becomes (-18.25, -16.76) and the area reaches
// to about (16.25, 5.41).
Box cameraPlayArea(int level) {
    const Framing& f = framing(level);
    const double t = kNearHeight / std::sin(kPitch);  // distance along the view ray down to the ground
    const double offX = std::sin(kYaw) * std::cos(kPitch) * t, offZ = std::cos(kYaw) * std::cos(kPitch) * t;
    const double x0 = f.deltaCam + f.minX + offX, z0 = f.minZ + offZ;
    return {{x0, z0}, {x0 + f.deltaX, z0 + f.deltaZ}};
}

// The bounds that checkRoutes puts on diagonal legs and checkCheckpoints puts on checkpoint
// spacing. Level numbers are clamped in the same way as in framing, so the two tables need a row
// for the same levels.
StreetLimits streetLimits(int level) {
    static const StreetLimits limits[3] = {{0, 0, 3.0}, {8, 60, 3.0}, {8, 100, 4.5}};
    return limits[std::clamp(level, 0, 2)];
}

namespace {

// Where p, raised by height, shows through the 45-degree 9:16 lens of the camera standing at (x, y, z).
ScreenPoint viewPointFrom(double x, double y, double z, Vec2 p, double height) {
    // The camera's axes: pitched down about x, then turned about y.
    const double cp = std::cos(kPitch), sp = std::sin(kPitch), cy = std::cos(kYaw), sy = std::sin(kYaw);
    // Three unit vectors at right angles to one another, in world x, y, z. They must follow from
    // the same pitch and yaw, otherwise depth and screen position would no longer belong to one
    // camera.
    const double forward[3] = {cp * sy, -sp, cp * cy};
    const double right[3] = {cy, 0, -sy};
    const double up[3] = {sp * sy, cp, sp * cy};
    // The vector from the camera to the point. Its products with the three axes give the depth,
    // the offset to the right and the offset upwards.
    const double d[3] = {p.x - x, height - y, p.z - z};
    auto dot3 = [&](const double* a) { return a[0] * d[0] + a[1] * d[1] + a[2] * d[2]; };
    const double depth = dot3(forward);
    // Half the lens angle in radians, since dividing by 360 halves and converts at once: tan(22.5
    // degrees) is about 0.414. A point 10 units deep and 4.14 above the view axis thus lands at y
    // = 1, the top edge of the picture.
    const double tanHalf = std::tan(kLensDegrees * kPi / 360);
    // A point beside or behind the camera has no place on the screen, and dividing by its depth
    // would mirror it into view. Callers have to look at inFront before they use x and y.
    if (depth <= 0) return {};
    return {dot3(right) / depth / (tanHalf * kViewAspect), dot3(up) / depth / tanHalf, true};
}

}  // namespace

// The view when fully zoomed out. Only deltaCam and the far position enter, because this zoom has
// one fixed place per level.
ScreenPoint farViewPoint(int level, Vec2 p, double height) {
    const Framing& f = framing(level);
    return viewPointFrom(f.deltaCam + f.maxX, f.maxY, f.maxZ, p, height);
}

ScreenPoint startViewPoint(int level, Vec2 p, double height) {
    const Framing& f = framing(level);
    // The pan position is the low corner plus a part of the range. For level 0 that is x = 34.5 *
    // 0.6 - 26.5 = -5.8 and z = 22.17 * 0.673 - 31.1, about -16.18, at the near height.
    return viewPointFrom(f.deltaCam + f.deltaX * f.centerX + f.minX, kNearHeight, f.deltaZ * f.centerZ + f.minZ, p, height);
}

double startViewMargin(const ScreenPoint& s) {
    if (!s.inFront) return -1;
    // The distance to the nearest of the four limits, in half picture sizes: the two sides, the
    // top bar's lower edge and the shop's upper edge. It turns negative as soon as one limit is
    // passed, so callers can ask for a minimum margin with one comparison.
    return std::min({1 - std::fabs(s.x), kTopBarBottom - s.y, s.y - kShopTop});
}

// Repeats in pixels how a window of the given size shows the far view, and tells whether the point
// lands in the part left free for the level. Pixel y counts upwards from the bottom here.
bool inWindowRoom(int level, Vec2 p, double height, int windowWidth, int windowHeight) {
    const ScreenPoint s = farViewPoint(level, p, height);
    if (!s.inFront) return false;
    const double w = windowWidth, h = windowHeight;
    // The canvas scale: the width rule on windows at least 16:9 tall, the height rule otherwise.
    const double unitsPerPixel = h / w >= 1.7777778 ? 450.0 / w : 800.0 / h;
    // The column is 450 canvas units wide but never wider than the window. Under the width rule it
    // fills the window exactly; a 1920x1080 window has 800 / 1080 units per pixel, which makes the
    // column 607.5 pixels wide.
    const double column = std::min(w, 450.0 / unitsPerPixel);
    // A portrait window centres the column and keeps the lowest 340 canvas units for the shop. In
    // the 1920x1080 example the landscape case replaces this with the range 0 to 1312.5 across and
    // the full height.
    double left = (w - column) / 2, right = left + column, bottom = 340.0 / unitsPerPixel;
    // A landscape window stands the column at its right edge and shows every level left of it.
    if (w > h) left = 0, right = w - column, bottom = 0;
    // The 9:16 picture above the shop, as large as the room holds it without stretching, centred across, at the top:
    // pixels per unit of its height (a unit across is kViewAspect of that).
    const double scale = std::min((right - left) / (2 * kViewAspect), (h - bottom) / (1 - kShopTop));
    // The picture hangs from the top: s.y = 1 maps to y = h, and s.y = kShopTop maps to h - (1 -
    // kShopTop) * scale, which the choice of scale keeps at or above bottom. A point may lie
    // outside the 9:16 picture and still pass if the room is larger than the picture.
    const double x = (left + right) / 2 + s.x * kViewAspect * scale, y = h + (s.y - 1) * scale;
    return x >= left && x <= right && y >= bottom && y <= h;
}

// Used both by addScenery when it places lamps and by checkLamps when it judges them, so a change
// here moves the rule for both at once.
bool lampStandsClear(const LevelLayout& layout, Vec2 p) {
    constexpr double post = 0.15;  // the post's radius with a margin
    auto onAny = [](const std::vector<Strip>& strips, Vec2 q, double tol) {
        return std::any_of(strips.begin(), strips.end(), [&](const Strip& s) { return stripContains(s, q, tol); });
    };
    // The post's middle has to be on a sidewalk, with no tolerance, while roads and lanes are kept
    // away by the post's radius. A lamp near a kerb can therefore be on its sidewalk and still be
    // refused.
    if (!onAny(layout.sidewalks, p, 0) || onAny(layout.roads, p, post) || onAny(layout.lanes, p, post)) return false;
    // A box test on the lot grown by the radius on each side. It is strict, so a post that exactly
    // touches the grown edge passes.
    for (const auto& lot : layout.lots) {
        if (p.x > lot.box.min.x - post && p.x < lot.box.max.x + post && p.z > lot.box.min.z - post &&
            p.z < lot.box.max.z + post) {
            return false;
        }
    }
    // A post hides the ground where the view rays through it come down: beyond it, by kLampHeight times the
    // ray's run over its drop. The camera never turns, so the rays through a grid of screen points cover it all.
    const double cp = std::cos(kPitch), sp = std::sin(kPitch), cy = std::cos(kYaw), sy = std::sin(kYaw);
    const double tanHalf = std::tan(kLensDegrees * kPi / 360);
    for (int i = -2; i <= 2; ++i) {
        for (int j = -2; j <= 2; ++j) {
            // i and j run over -2..2, so the rays go through the edges, the quarter points and the
            // middle of the picture, 25 in all.
            const double sx = i / 2.0 * tanHalf * kViewAspect, sv = j / 2.0 * tanHalf;
            const double rx = cp * sy + cy * sx + sp * sy * sv, ry = -sp + cp * sv, rz = cp * cy - sy * sx + sp * cy * sv;
            // Where the ray through the post's top comes down, measured from its foot. ry is the
            // drop of the ray; even at the top of the picture it is about -0.87 + 0.49 * 0.41 =
            // -0.67, so the divisor stays clear of zero. The extra 0.1 makes the post count as
            // slightly taller than it is.
            const Vec2 run{rx / -ry * (kLampHeight + 0.1), rz / -ry * (kLampHeight + 0.1)};
            // Nine points from the foot to the end of the hidden line stand for the whole line. A
            // road or lane under one of them refuses the lamp, as the post would be drawn over it.
            for (int s = 0; s <= 8; ++s) {
                const Vec2 q = p + run * (s / 8.0);
                if (onAny(layout.roads, q, post) || onAny(layout.lanes, q, post)) return false;
            }
        }
    }
    return true;
}

// The same measure as startViewMargin, but with the picture's full top edge as the upper limit,
// because the far view is judged without the top bar. A point at (0.2, 0.7) has 0.8 to the side
// and 0.3 to the top.
double viewMargin(const ScreenPoint& s) {
    if (!s.inFront) return -1;
    return std::min({1 - std::fabs(s.x), 1 - s.y, s.y - kShopTop});
}

namespace {

using Leg = std::tuple<double, double, double, double>;

// Puts the two ends in a fixed order, so a stretch driven or walked in both directions has one
// key. The comparison is exact, which means that ends differing in the last bits count as two
// legs.
Leg makeLeg(Vec2 a, Vec2 b) {
    Leg l{a.x, a.z, b.x, b.z}, r{b.x, b.z, a.x, a.z};
    return std::min(l, r);
}

// The lot is shrunk by kLotTolerance, so a leg that only runs along a wall is not a crossing.
bool crossesAnyLot(Vec2 a, Vec2 b, const std::vector<BuildingLot>& lots) {
    for (const auto& lot : lots) {
        if (segmentCrossesBox(a, b, lot.box, kLotTolerance)) return true;
    }
    return false;
}

// Texts stop at 50 per report, while the counters beside the calls go on counting. A new check
// that needs the true number of breaks therefore needs its own counter and can't rely on
// errors.size().
void error(LevelReport& report, const std::string& text) {
    if (report.errors.size() < 50) report.errors.push_back("level " + std::to_string(report.level) + ": " + text);
}

std::string pt(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", p.x, p.z);
    return buf;
}

// Reports wrong numbers without stopping. Extra checkpoints are allowed, since routes only name
// those up to checkpointCount, but the spots must match exactly.
void checkCounts(const LevelLayout& layout, const LevelRoutes& routes, LevelReport& report) {
    if (layout.level != routes.level) error(report, "level number " + std::to_string(layout.level));
    if (static_cast<int>(layout.checkpoints.size()) < routes.checkpointCount) {
        error(report, "only " + std::to_string(layout.checkpoints.size()) + " checkpoints");
    }
    if (static_cast<int>(layout.spots.size()) != routes.spotCount) {
        error(report, std::to_string(layout.spots.size()) + " spots instead of " + std::to_string(routes.spotCount));
    }
    for (size_t s = 0; s < layout.spots.size(); ++s) {
        const auto& spot = layout.spots[s];
        const auto cars = static_cast<size_t>(routes.carCount);
        if (spot.parking.size() != cars || spot.approach.size() != cars || spot.doors.size() != cars) {
            error(report, "spot " + std::to_string(s) + " does not have one parking, approach and door point per car");
        }
        if (spot.paths.empty() || spot.paths.size() > 3) error(report, "spot " + std::to_string(s) + " needs 1..3 paths");
        for (const auto& path : spot.paths) {
            if (path.empty()) error(report, "spot " + std::to_string(s) + " has an empty walking path");
        }
    }
}

// Weaker than checkCounts on purpose of its use: it asks only whether every index the routes can
// form exists. A layout with a spot too many is reported above and still goes through the
// remaining checks.
bool countsOk(const LevelLayout& layout, const LevelRoutes& routes) {
    if (static_cast<int>(layout.checkpoints.size()) < routes.checkpointCount) return false;
    if (static_cast<int>(layout.spots.size()) < routes.spotCount) return false;
    for (const auto& spot : layout.spots) {
        const auto cars = static_cast<size_t>(routes.carCount);
        if (spot.parking.size() < cars || spot.approach.size() < cars || spot.doors.size() < cars) return false;
    }
    return true;
}

// Drives every trip of the route table over the layout and tests each distinct leg once, however
// many cars use it. Lengths, counts and extent are gathered for the legs between the two approach
// points only.
void checkRoutes(const LevelLayout& layout, const LevelRoutes& routes, LevelReport& report) {
    // Roads and parking lanes together, because the first and last leg of a trip run on the lot.
    std::vector<Strip> driveable = layout.roads;
    driveable.insert(driveable.end(), layout.lanes.begin(), layout.lanes.end());
    std::set<Leg> seen, seenRoad;
    Box legSpan{{1e300, 1e300}, {-1e300, -1e300}};
    for (const auto& trip : drivenTrips(routes)) {
        const auto& from = layout.spots[static_cast<size_t>(trip.from)];
        const auto& to = layout.spots[static_cast<size_t>(trip.to)];
        const auto k = static_cast<size_t>(trip.k);
        std::vector<Vec2> points = {from.parking[k], from.approach[k]};
        // Checkpoint numbers in the route table start at 1, the vector at 0.
        for (int n : trip.checkpoints) points.push_back(layout.checkpoints[static_cast<size_t>(n - 1)]);
        points.push_back(to.approach[k]);
        points.push_back(to.parking[k]);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec2 a = points[i], b = points[i + 1];
            const Leg leg = makeLeg(a, b);
            // The first and last leg lead out of and into a bay and don't count as street legs. A
            // trip over two checkpoints has six points and five legs, of which legs 1, 2 and 3
            // count.
            const bool roadLeg = i >= 1 && i + 2 < points.size();
            if (roadLeg && seenRoad.insert(leg).second) {
                ++report.roadLegs;
                for (const Vec2 p : {a, b}) {
                    legSpan.min = {std::min(legSpan.min.x, p.x), std::min(legSpan.min.z, p.z)};
                    legSpan.max = {std::max(legSpan.max.x, p.x), std::max(legSpan.max.z, p.z)};
                }
                const bool axis = std::fabs(a.x - b.x) < 1e-9 || std::fabs(a.z - b.z) < 1e-9;
                if (axis) {
                    ++report.axisLegs;
                } else {
                    report.diagonalLength += distance(a, b);
                    // The second and the second-last leg touch an approach point; the legs between
                    // them join two checkpoints. With one checkpoint both street legs are approach
                    // legs. A leg shared by several trips is booked as the first of them meets it.
                    if (i == 1 || i + 3 == points.size()) ++report.diagonalApproachLegs;
                    else ++report.diagonalCheckpointLegs;
                }
            }
            // A set of its own, apart from seenRoad, so that the street statistics and the tests
            // on coverage and lots each see a leg on its first turn.
            if (!seen.insert(leg).second) continue;
            if (!segmentCovered(a, b, driveable, kCoverTolerance, kCoverStep)) {
                ++report.legsOffRoad;
                error(report, "leg " + pt(a) + "-" + pt(b) + " leaves the roads (spot " + std::to_string(trip.from) +
                                  " to " + std::to_string(trip.to) + ", car " + std::to_string(trip.k) + ")");
            }
            if (crossesAnyLot(a, b, layout.lots)) {
                ++report.legsCrossingLots;
                error(report, "leg " + pt(a) + "-" + pt(b) + " crosses a building lot");
            }
        }
    }
    // Without a street leg the span still holds its inverted starting values, and the extents
    // would come out as huge negative numbers.
    if (report.roadLegs == 0) return;
    report.extentX = legSpan.max.x - legSpan.min.x;
    report.extentZ = legSpan.max.z - legSpan.min.z;
    const StreetLimits limits = streetLimits(layout.level);
    if (report.diagonalLegs() > limits.diagonalLegs) {
        error(report, std::to_string(report.diagonalLegs()) + " diagonal legs, more than " +
                          std::to_string(limits.diagonalLegs));
    }
    if (report.diagonalLength > limits.diagonalLength + 1e-9) {
        error(report, "diagonal legs of " + std::to_string(report.diagonalLength) + " units in all, more than " +
                          std::to_string(limits.diagonalLength));
    }
    if (report.extentX > kMaxExtentX || report.extentZ > kMaxExtentZ) {
        error(report, "the legs span " + std::to_string(report.extentX) + " by " + std::to_string(report.extentZ) +
                          " units");
    }
}

// Measures the spacing over every pair of checkpoints, including those no trip uses, and then asks
// that checkpoints and approach points lie on a road. A parking lane is not enough for either.
void checkCheckpoints(const LevelLayout& layout, LevelReport& report) {
    double best = 1e300;
    const auto& cps = layout.checkpoints;
    for (size_t i = 0; i < cps.size(); ++i) {
        for (size_t j = i + 1; j < cps.size(); ++j) best = std::min(best, distance(cps[i], cps[j]));
    }
    // With fewer than two checkpoints there is no pair, and 0 replaces the starting value of 1e300
    // in the printed report.
    report.minCheckpointSpacing = cps.size() > 1 ? best : 0;
    const double gap = streetLimits(layout.level).checkpointGap;
    if (cps.size() > 1 && best < gap - 1e-6) error(report, "two checkpoints closer than " + std::to_string(gap) + " units");
    for (size_t i = 0; i < cps.size(); ++i) {
        const bool onRoad = std::any_of(layout.roads.begin(), layout.roads.end(),
                                        [&](const Strip& r) { return stripContains(r, cps[i], kCoverTolerance); });
        if (!onRoad) error(report, "checkpoint " + std::to_string(i + 1) + " is not on a road");
    }
    for (size_t s = 0; s < layout.spots.size(); ++s) {
        for (size_t k = 0; k < layout.spots[s].approach.size(); ++k) {
            const Vec2 a = layout.spots[s].approach[k];
            const bool onRoad = std::any_of(layout.roads.begin(), layout.roads.end(),
                                            [&](const Strip& r) { return stripContains(r, a, kCoverTolerance); });
            if (!onRoad) error(report, "approach point of spot " + std::to_string(s) + " is not on a road");
        }
    }
}

void checkLamps(const LevelLayout& layout, LevelReport& report) {
    for (const auto& prop : layout.props) {
        if (prop.kind == "lamp" && !lampStandsClear(layout, prop.at)) {
            ++report.lampsOutOfPlace;
            error(report, "the lamp at " + pt(prop.at) + " is off its sidewalk or in front of a road");
        }
    }
}

void checkSpots(const LevelLayout& layout, LevelReport& report) {
    // Passengers may walk on sidewalks and on the paving of the lots, but not on roads.
    std::vector<Strip> walkable = layout.sidewalks;
    walkable.insert(walkable.end(), layout.lanes.begin(), layout.lanes.end());
    for (size_t s = 0; s < layout.spots.size(); ++s) {
        const auto& spot = layout.spots[s];
        for (size_t k = 0; k < spot.doors.size() && k < spot.parking.size(); ++k) {
            if (distance(spot.doors[k], spot.parking[k]) > kDoorReach) {
                error(report, "door point of car " + std::to_string(k) + " at spot " + std::to_string(s) + " is too far");
            }
        }
        for (const auto& path : spot.paths) {
            if (path.empty()) continue;
            std::set<Leg> legs;
            // A leg of no length at the start. It makes a path of a single point subject to the
            // tests as well, even at a spot without doors.
            legs.insert(makeLeg(path.front(), path.front()));
            for (size_t i = 0; i + 1 < path.size(); ++i) legs.insert(makeLeg(path[i], path[i + 1]));
            // A path ends at a place shared by all cars of the spot, so the walk from there to
            // each door is tested too. The set drops legs that several doors or steps have in
            // common.
            for (const Vec2 door : spot.doors) legs.insert(makeLeg(path.back(), door));
            for (const auto& [ax, az, bx, bz] : legs) {
                const Vec2 a{ax, az}, b{bx, bz};
                if (!segmentCovered(a, b, walkable, kCoverTolerance, kCoverStep)) {
                    ++report.pathLegsOffSidewalk;
                    error(report, "walk " + pt(a) + "-" + pt(b) + " at spot " + std::to_string(s) + " leaves the sidewalks");
                }
                if (crossesAnyLot(a, b, layout.lots)) {
                    ++report.pathLegsCrossingLots;
                    error(report, "walk " + pt(a) + "-" + pt(b) + " at spot " + std::to_string(s) + " crosses a lot");
                }
            }
        }
    }
}

// True when segments a-b and c-d meet, ends included (within tol).
bool segmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d, double tol) {
    // The z and x parts of the plane's cross product. It is zero for parallel vectors, which is
    // what denom is tested for.
    auto cross = [](Vec2 u, Vec2 v) { return u.x * v.z - u.z * v.x; };
    const Vec2 r = b - a, s = d - c;
    const double denom = cross(r, s);
    auto nearSegment = [tol](Vec2 p, Vec2 q0, Vec2 q1) {
        const Vec2 q = q1 - q0;
        const double t = std::clamp(dot(p - q0, q) / std::max(dot(q, q), 1e-12), 0.0, 1.0);
        return distance(p, q0 + q * t) <= tol;
    };
    // Testing the four ends first settles T-shaped meetings, shared corners and overlapping
    // parallel segments, none of which the division below can handle reliably.
    if (nearSegment(a, c, d) || nearSegment(b, c, d) || nearSegment(c, a, b) || nearSegment(d, a, b)) return true;
    if (std::fabs(denom) < 1e-12) return false;
    // The places of the crossing along a-b and c-d, as parts of their lengths. For (0,0)-(4,0) and
    // (2,-1)-(2,1) denom is 8 and both t and u are 4 / 8 = 0.5, so they meet in the middle.
    const double t = cross(c - a, s) / denom, u = cross(c - a, r) / denom;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// Streets that meet at a narrow angle leave a thin wedge of a block between them; and no road or lot runs
// into a building.
void checkBlocks(const LevelLayout& layout, LevelReport& report) {
    const auto& roads = layout.roads;
    for (size_t i = 0; i < roads.size(); ++i) {
        for (size_t j = i + 1; j < roads.size(); ++j) {
            const Vec2 u = roads[i].b - roads[i].a, v = roads[j].b - roads[j].a;
            const double lu = length(u), lv = length(v);
            if (lu == 0 || lv == 0 || !segmentsMeet(roads[i].a, roads[i].b, roads[j].a, roads[j].b, 1e-6)) continue;
            // The absolute value folds the angle into 0..90 degrees, so the direction in which a
            // road is stored has no effect: (1,0) against (-1,1) gives 45, not 135. Rounding can
            // push the quotient just above 1, where acos has no result, hence the cap.
            const double angle = std::acos(std::min(1.0, std::fabs(dot(u, v)) / (lu * lv))) * 180 / kPi;
            // Roads that continue or overlap one another in one line have an angle of about zero
            // and form no wedge, so they are let through.
            if (angle > 1e-6 && angle < kMinStreetAngle) {
                error(report, "streets " + pt(roads[i].a) + "-" + pt(roads[i].b) + " and " + pt(roads[j].a) + "-" +
                                  pt(roads[j].b) + " meet at " + std::to_string(angle) + " degrees");
            }
        }
    }
    for (const auto* list : {&layout.roads, &layout.lanes}) {
        for (const auto& strip : *list) {
            for (const auto& lot : layout.lots) {
                if (stripOverlapsBox(strip, lot.box, 0)) error(report, "a road or lane at " + pt(strip.a) + " runs into a building lot");
            }
        }
    }
}

// The lots as the file holds them: per spot, the lanes through its approach point are its driveway, the lanes
// under its bays its paving, and the sidewalks along the first leg of its walking paths its back sidewalk.
std::vector<LotFootprint> lotFootprints(const LevelLayout& layout, LevelReport& report) {
    // Wide enough to find lanes whose ends were rounded, and small against the width of a lane.
    constexpr double tol = 0.01;
    std::vector<LotFootprint> lots;
    std::vector<bool> claimed(layout.lanes.size(), false);
    for (const auto& spot : layout.spots) {
        LotFootprint lot;
        // The first car's approach point stands for the whole lot. The guards on an empty approach
        // list keep the default point from matching a lane by chance.
        if (!spot.approach.empty()) lot.entrance = spot.approach.front();
        for (size_t i = 0; i < layout.lanes.size(); ++i) {
            const Strip& lane = layout.lanes[i];
            const bool entrance = !spot.approach.empty() && stripContains(lane, lot.entrance, tol);
            const bool bay = std::any_of(spot.parking.begin(), spot.parking.end(),
                                         [&](Vec2 p) { return stripContains(lane, p, tol); });
            // The entrance wins: a lane that holds both the approach point and a bay counts as
            // driveway only. This matters in lotOverRoads, which excuses driveways at the road in
            // front but never the other parts.
            if (entrance) lot.driveways.push_back(lane);
            else if (bay) lot.parts.push_back(lane);
            claimed[i] = claimed[i] || entrance || bay;
        }
        for (const auto& walk : layout.sidewalks) {
            const bool back = std::any_of(spot.paths.begin(), spot.paths.end(), [&](const std::vector<Vec2>& path) {
                return path.size() >= 2 && stripContains(walk, path[0], kCoverTolerance) &&
                       stripContains(walk, path[1], kCoverTolerance);
            });
            if (back) lot.parts.push_back(walk);
        }
        lots.push_back(std::move(lot));
    }
    for (size_t i = 0; i < layout.lanes.size(); ++i) {
        // A lane that no spot claims would be missing from every footprint and so escape the tests
        // for overlap; it is therefore an error by itself.
        if (!claimed[i]) error(report, "the lane at " + pt(layout.lanes[i].a) + " belongs to no parking lot");
    }
    return lots;
}

// Every parking lot keeps clear of the roads with their sidewalks (but for its driveway across the road in front)
// and of every other lot.
void checkParkingLots(const LevelLayout& layout, LevelReport& report) {
    const std::vector<LotFootprint> lots = lotFootprints(layout, report);
    std::vector<bool> overLot(lots.size(), false);
    for (size_t s = 0; s < lots.size(); ++s) {
        if (lotOverRoads(lots[s], layout.roads) > 0) {
            ++report.lotsOverRoads;
            error(report, "the parking lot of spot " + std::to_string(s) + " reaches over a road or its sidewalk");
        }
        for (size_t t = s + 1; t < lots.size(); ++t) {
            if (lotOverLot(lots[s], lots[t]) == 0) continue;
            // Flags instead of a running count, so each lot is counted once. If lot 0 overlaps
            // lots 1 and 2, there are two messages and lotsOverLots is 3.
            overLot[s] = overLot[t] = true;
            error(report, "the parking lots of spots " + std::to_string(s) + " and " + std::to_string(t) + " overlap");
        }
    }
    report.lotsOverLots = static_cast<int>(std::count(overLot.begin(), overLot.end(), true));
}

bool sameStrip(const Strip& p, const Strip& q) {
    // The ends are compared in order, so a strip stored from b to a is not the same. Strips that
    // are compared here must be built with the same direction as those from crossingOn and
    // stopLineOn.
    return distance(p.a, q.a) < 0.002 && distance(p.b, q.b) < 0.002 && std::fabs(p.width - q.width) < 0.002;
}

// True when every corner of strip p lies in strip q grown by tol.
bool stripInside(const Strip& p, const Strip& q, double tol) {
    // The corners are enough, because a strip is convex: when all four lie in q, everything
    // between them does too.
    const std::vector<Vec2> corners = stripCorners(p);
    return std::all_of(corners.begin(), corners.end(), [&](Vec2 c) { return stripContains(q, c, tol); });
}

// Crossings stand at the arms of junctions whose block is long enough for them, kerb to kerb between two sidewalks,
// never on a parking lot or the way into one; every arm of an angled junction takes a crossing where one fits and a
// stop line; stop lines stand at the arms behind their crossings.
void checkCrossings(const LevelLayout& layout, LevelReport& report) {
    const std::vector<Arm> arms = junctionArms(layout.roads);
    // These lists run parallel to arms. The crossings have to be matched first, since the place of
    // a stop line depends on whether its arm has a crossing and how far that was moved.
    std::vector<bool> crossed(arms.size(), false), stopped(arms.size(), false);
    std::vector<double> shifts(arms.size(), 0.0);
    for (const Strip& c : layout.crossings) {
        size_t at = arms.size();
        for (size_t i = 0; i < arms.size() && at == arms.size(); ++i) {
            // Next to the junction, or moved along the arm of an angled one past a lot's way in.
            const double shift = crossingShift(arms[i], c);
            // An ordinary arm takes a crossing only at its regular place, give or take 0.002. An
            // angled arm also allows one moved outwards, as long as the paint does not reach
            // beyond the arm's plain.
            if (shift < -0.002 || (shift > 0.002 && !arms[i].angled) || paintReach(true, false, shift) > arms[i].plain) continue;
            // Rebuilds the crossing that would belong at this arm and shift and compares the two,
            // so width and direction are checked along with the position.
            if (sameStrip(c, crossingOn(arms[i], layout.roads[arms[i].road].width, shift))) at = i, shifts[i] = shift;
        }
        if (at == arms.size()) {
            error(report, "the crossing at " + pt(c.a) + " stands at no junction");
            continue;
        }
        crossed[at] = true;
        if (!longEnoughForCrossing(arms[at])) {
            ++report.crossingsOnShortBlocks;
            error(report, "the crossing at " + pt(c.a) + " lies on a block too short for crossings");
        }
        const std::string misfit = crossingMisfit(layout, arms[at], c);
        if (!misfit.empty()) {
            ++report.crossingsOutOfPlace;
            error(report, "the crossing at " + pt(c.a) + " " + misfit);
        }
    }
    for (const Strip& line : layout.stopLines) {
        bool placed = false;
        for (size_t i = 0; i < arms.size() && !placed; ++i) {
            const double width = layout.roads[arms[i].road].width;
            // An arm without a crossing keeps shift 0, and its stop line is expected where
            // stopLineOn puts it for an uncrossed arm.
            if (sameStrip(line, stopLineOn(arms[i], width, crossed[i], shifts[i]))) placed = stopped[i] = true;
        }
        if (!placed) error(report, "the stop line at " + pt(line.a) + " stands at no junction's arm behind its crossing");
    }
    for (size_t i = 0; i < arms.size(); ++i) {
        if (!arms[i].angled) continue;
        // Asks whether a crossing would fit at the regular, unmoved place. If it would not, its
        // absence is no error, though a moved crossing is still accepted above.
        const Strip crossing = crossingOn(arms[i], layout.roads[arms[i].road].width);
        const bool fits = longEnoughForCrossing(arms[i]) && crossingMisfit(layout, arms[i], crossing).empty();
        // A missing crossing and a missing stop line at one arm make one message and count once.
        if ((fits && !crossed[i]) || (takesStopLine(arms[i], crossed[i], shifts[i]) && !stopped[i])) {
            ++report.angledArmsUnmarked;
            error(report, "the arm at " + pt(arms[i].edge) + " of an angled junction lacks its crossing or stop line");
        }
    }
}

// No two pieces of the streets' paint lie on one another.
void checkPaintApart(const LevelLayout& layout, LevelReport& report) {
    std::vector<Strip> paint = layout.crossings;
    paint.insert(paint.end(), layout.stopLines.begin(), layout.stopLines.end());
    paint.insert(paint.end(), layout.centreLines.begin(), layout.centreLines.end());
    for (size_t i = 0; i < paint.size(); ++i) {
        for (size_t j = i + 1; j < paint.size(); ++j) {
            // Each piece is shrunk by 0.005 on every side, so edges that touch pass. An overlap of
            // 0.008 disappears entirely, and one of 0.02 still leaves 0.01 and is reported.
            if (stripsOverlapDepth(paint[i], paint[j], -0.005) > 0) {
                error(report, "the paint at " + pt(paint[i].a) + " and at " + pt(paint[j].a) + " overlaps");
            }
        }
    }
}

// A centre line runs on one road along its middle, clear of every junction's shared asphalt: no dash strays onto
// another road.
void checkCentreLines(const LevelLayout& layout, LevelReport& report) {
    for (const Strip& line : layout.centreLines) {
        bool onItsRoad = false;
        for (size_t r = 0; r < layout.roads.size() && !onItsRoad; ++r) {
            const Strip& road = layout.roads[r];
            // A strip without width is the road's axis itself, and with the tolerance both ends of
            // the line must lie within 0.01 of it.
            const Strip middle{road.a, road.b, 0.0};
            if (!stripContains(middle, line.a, 0.01) || !stripContains(middle, line.b, 0.01)) continue;
            onItsRoad = true;
            const Vec2 along = (road.b - road.a) * (1 / distance(road.a, road.b));
            // Distances from the road's start. Taking the smaller and the larger one makes the
            // test independent of the direction in which the line is stored.
            const double lo = std::min(dot(line.a - road.a, along), dot(line.b - road.a, along));
            const double hi = std::max(dot(line.a - road.a, along), dot(line.b - road.a, along));
            for (const Junction& j : junctionsAlong(layout.roads, r)) {
                // Two ranges overlap when each begins before the other ends; the junction's range
                // is first widened by kCentreLineClear and then eased by 0.01. A line from 3 to 8
                // meets a junction from 9 to 11 only if the clearance is more than 1.01. One line
                // may be counted at several junctions.
                if (lo < j.to + kCentreLineClear - 0.01 && hi > j.from - kCentreLineClear + 0.01) {
                    ++report.strayCentreLines;
                    error(report, "the centre line at " + pt(line.a) + " runs into a junction");
                }
            }
        }
        if (!onItsRoad) {
            ++report.strayCentreLines;
            error(report, "the centre line at " + pt(line.a) + " runs along no road's middle");
        }
    }
}

// Every car that parks stands inside its painted bay, every bay lies inside the paving of a lot, off the roads and
// their sidewalks, and no two bays overlap.
void checkBays(const LevelLayout& layout, LevelReport& report) {
    for (size_t s = 0; s < layout.spots.size(); ++s) {
        const SpotLayout& spot = layout.spots[s];
        for (size_t k = 0; k < spot.parking.size() && k < spot.approach.size(); ++k) {
            // The outline follows from the approach point and the parking point together, so
            // moving either one turns or shifts the car that has to fit.
            const Strip car = parkedCar(spot.approach[k], spot.parking[k]);
            const bool inBay = std::any_of(layout.bays.begin(), layout.bays.end(),
                                           [&](const Strip& bay) { return stripInside(car, bay, 0.001); });
            if (!inBay) {
                ++report.carsOutsideBays;
                error(report, "car " + std::to_string(k) + " at spot " + std::to_string(s) + " parks outside any bay");
            }
        }
    }
    for (size_t i = 0; i < layout.bays.size(); ++i) {
        const Strip& bay = layout.bays[i];
        // One single lane has to hold the whole bay. A bay lying across two adjoining lanes fails,
        // even if together they cover it.
        const bool onPaving = std::any_of(layout.lanes.begin(), layout.lanes.end(),
                                          [&](const Strip& lane) { return stripInside(bay, lane, 0.001); });
        const bool overRoad = std::any_of(layout.roads.begin(), layout.roads.end(), [&](const Strip& road) {
            // The road is widened by a sidewalk on both sides: 1.8 + 2 * 0.7 = 3.2 for a road of
            // the usual width.
            return stripsOverlapDepth(bay, {road.a, road.b, road.width + 2 * kSidewalkWidth}, -0.005) > 0;
        });
        if (!onPaving || overRoad) {
            ++report.baysOffLots;
            error(report, "the bay at " + pt(bay.a) + " runs off its lot's paving");
        }
        for (size_t j = i + 1; j < layout.bays.size(); ++j) {
            if (stripsOverlapDepth(bay, layout.bays[j], -0.005) > 0) {
                // Shares the counter with bays off their paving, so baysOffLots counts findings
                // and can be larger than the number of bays.
                ++report.baysOffLots;
                error(report, "the bays at " + pt(bay.a) + " and " + pt(layout.bays[j].a) + " overlap");
            }
        }
    }
}

// Where a lot's driveway crosses the sidewalks of the road in front, they run on unbroken across it.
void checkSidewalksAtEntrances(const LevelLayout& layout, LevelReport& report) {
    for (size_t s = 0; s < layout.spots.size(); ++s) {
        if (layout.spots[s].approach.empty()) continue;
        const Vec2 entrance = layout.spots[s].approach.front();
        for (const Strip& lane : layout.lanes) {
            if (!stripContains(lane, entrance, 0.01)) continue;
            for (const Strip& road : layout.roads) {
                if (!stripContains(road, entrance, kCoverTolerance)) continue;
                // The road together with its sidewalks. What lies in this band but off the road is
                // the ground where a sidewalk is expected.
                const Strip band{road.a, road.b, road.width + 2 * kSidewalkWidth};
                const std::vector<Vec2> c = stripCorners(lane);
                // A grid over the driveway; its points on the sidewalk's band, off the road, lie on a sidewalk.
                for (int i = 0; i <= 20; ++i) {
                    for (int j = 0; j <= 20; ++j) {
                        // Walks the lane's rectangle from corner 0 along its two sides, 21 by 21
                        // points. This needs stripCorners to list the corners in order round the
                        // strip, so that 1 and 3 are the neighbours of 0.
                        const Vec2 p = c[0] + (c[1] - c[0]) * (i / 20.0) + (c[3] - c[0]) * (j / 20.0);
                        // The band is taken 0.02 smaller and the road 0.02 larger, so points right
                        // on a kerb or on the outer edge are not asked about.
                        if (!stripContains(band, p, -0.02) || stripContains(road, p, 0.02)) continue;
                        const bool walk = std::any_of(layout.sidewalks.begin(), layout.sidewalks.end(),
                                                      [&](const Strip& w) { return stripContains(w, p, 0.01); });
                        if (!walk) {
                            ++report.lotsCuttingSidewalks;
                            error(report, "the driveway of spot " + std::to_string(s) + " cuts the sidewalk at " + pt(p));
                            // Ends both loops, so a broken sidewalk gives one message for each
                            // driveway and road and not one for every grid point.
                            i = j = 21;
                        }
                    }
                }
            }
        }
    }
}

void checkFraming(const LevelLayout& layout, LevelReport& report) {
    const Box area = cameraPlayArea(layout.level);
    if (layout.roads.empty()) {
        error(report, "no roads");
        // Without roads the span would stay inverted and the comparisons below would mean nothing,
        // so the check ends here.
        return;
    }
    Box span{{1e300, 1e300}, {-1e300, -1e300}};
    for (const auto& road : layout.roads) {
        for (const Vec2 p : {road.a, road.b}) {
            span.min = {std::min(span.min.x, p.x), std::min(span.min.z, p.z)};
            span.max = {std::max(span.max.x, p.x), std::max(span.max.z, p.z)};
        }
    }
    // Streets may reach kAreaMargin beyond the area the camera can centre on, since the picture
    // shows ground on every side of its middle.
    if (span.min.x < area.min.x - kAreaMargin || span.max.x > area.max.x + kAreaMargin ||
        span.min.z < area.min.z - kAreaMargin || span.max.z > area.max.z + kAreaMargin) {
        error(report, "roads reach beyond the camera's pan range");
    }
    // Fully zoomed out, every road and parking lot shows above the shop.
    for (const auto* list : {&layout.roads, &layout.lanes}) {
        for (const auto& strip : *list) {
            for (const Vec2 c : stripCorners(strip)) {
                // A corner behind the camera has the margin -1 and fails here as well.
                if (viewMargin(farViewPoint(layout.level, c, 0)) < 0) {
                    error(report, "the corner " + pt(c) + " of a road or lot is out of view when zoomed out");
                }
                for (const auto& size : kWindowSizes) {
                    // The plain far view is one fixed picture; this asks the same of the room that
                    // each listed window size leaves, where the scale and the free area differ.
                    if (!inWindowRoom(layout.level, c, 0, size[0], size[1])) {
                        error(report, "the corner " + pt(c) + " of a road or lot is out of view when zoomed out in a " +
                                          std::to_string(size[0]) + "x" + std::to_string(size[1]) + " window");
                    }
                }
            }
        }
    }
    const Box& g = layout.ground;
    if (g.min.x > area.min.x || g.min.z > area.min.z || g.max.x < area.max.x || g.max.z < area.max.z) {
        error(report, "ground does not cover the play area");
    }
}

// When the lessons ask for the first car, its bay, its door and the walks of its passenger show between the shop and
// the top bar, so the player sees where the car will stand and the passenger walk to it.
void checkFirstCar(const LevelLayout& layout, LevelReport& report) {
    // The rule concerns one level only, and within it the first car of the first spot, which is
    // why only front() is read below.
    if (layout.level != kFirstRunLevel || layout.spots.empty()) return;
    const SpotLayout& spot = layout.spots.front();
    std::vector<std::pair<std::string, Vec2>> points;
    if (!spot.parking.empty()) points.emplace_back("bay", spot.parking.front());
    if (!spot.doors.empty()) points.emplace_back("door", spot.doors.front());
    for (const auto& path : spot.paths) {
        for (const Vec2 p : path) points.emplace_back("walk", p);
    }
    for (const auto& [what, p] : points) {
        // Judged from the camera's starting place, not the far view, and with kStartViewMargin to
        // spare, so a point right at the edge of the picture does not pass.
        if (startViewMargin(startViewPoint(layout.level, p, 0)) < kStartViewMargin) {
            error(report, "the first car's " + what + " " + pt(p) + " is out of view when the lessons ask for the first car");
        }
    }
}

}  // namespace

namespace {

// A road with the sidewalks along both its sides.
Strip roadWithSidewalks(const Strip& road) { return {road.a, road.b, road.width + 2 * kSidewalkWidth}; }

}  // namespace

// Adds up the depths of all overlaps instead of answering yes or no. Zero means the lot is clear,
// and a smaller sum means a lot that is nearer to fitting.
double lotOverRoads(const LotFootprint& lot, const std::vector<Strip>& roads) {
    double depth = 0;
    for (const auto& road : roads) {
        const Strip zone = roadWithSidewalks(road);
        const bool atEntrance = stripContains(road, lot.entrance, kCoverTolerance);
        // The parts are measured against every road, including the one in front. Shrinking both
        // strips by half of kLotOverlap lets an overlap up to kLotOverlap pass as touching.
        for (const auto& part : lot.parts) depth += stripsOverlapDepth(part, zone, -kLotOverlap / 2);
        // The driveway has to cross the sidewalk of the road it opens on, so this road is left out
        // for driveways.
        if (atEntrance) continue;
        // A driveway starts on the road in front; only where it runs on beyond that road may it meet another.
        for (const auto& drive : lot.driveways) {
            const double len = distance(drive.a, drive.b);
            if (len <= kRoadWidth / 2) continue;
            // Cuts the first 0.9 units off, half a road's width: a driveway from (0,0) to (0,4) is
            // measured from (0,0.9). It assumes that a is the end on the road, so a driveway
            // stored the other way round would lose its inner end instead.
            const Strip beyond{drive.a + (drive.b - drive.a) * (kRoadWidth / 2 / len), drive.b, drive.width};
            depth += stripsOverlapDepth(beyond, zone, -kLotOverlap / 2);
        }
    }
    return depth;
}

double lotOverLot(const LotFootprint& a, const LotFootprint& b) {
    double depth = 0;
    for (const auto* pa : {&a.driveways, &a.parts}) {
        for (const auto* pb : {&b.driveways, &b.parts}) {
            for (const auto& p : *pa) {
                // Every piece of one lot against every piece of the other, driveways included, as
                // two lots may not share a way in either. The sum is zero exactly when no pair
                // overlaps by more than the tolerance.
                for (const auto& q : *pb) depth += stripsOverlapDepth(p, q, -kLotOverlap / 2);
            }
        }
    }
    return depth;
}

LevelReport checkLevel(const LevelLayout& layout, const LevelRoutes& routes) {
    LevelReport report;
    report.level = layout.level;
    checkCounts(layout, routes, report);
    // From here on the checks index the layout by the routes' numbers. The early return leaves the
    // other counters at their starting values, so such a report says nothing about roads or lots.
    if (!countsOk(layout, routes)) return report;
    checkRoutes(layout, routes, report);
    checkCheckpoints(layout, report);
    checkSpots(layout, report);
    checkBlocks(layout, report);
    checkParkingLots(layout, report);
    checkLamps(layout, report);
    checkCrossings(layout, report);
    checkPaintApart(layout, report);
    checkCentreLines(layout, report);
    checkBays(layout, report);
    checkSidewalksAtEntrances(layout, report);
    checkFraming(layout, report);
    checkFirstCar(layout, report);
    return report;
}

namespace {

// Height is lost once points become (x, z), so this is the place where a point off the ground can
// still be noticed. A height that is not a number throws and is caught in checkLevelFile.
void groundPoints(const nlohmann::json& list, const std::string& what, LevelReport& report) {
    for (const auto& p : list) {
        if (!p.is_array() || p.size() != 3) {
            error(report, what + " holds a point that is not [x,y,z]");
        } else if (p.at(1).get<double>() != 0.0) {
            error(report, what + " holds a point off the ground");
        }
    }
}

}  // namespace

LevelReport checkLevelFile(const nlohmann::json& doc, const LevelRoutes& routes) {
    LevelReport report;
    report.level = routes.level;
    try {
        groundPoints(doc.at("checkpoints"), "checkpoints", report);
        for (const auto& spot : doc.at("spots")) {
            groundPoints(spot.at("parking"), "parking", report);
            groundPoints(spot.at("approach"), "approach", report);
            groundPoints(spot.at("doors"), "doors", report);
            for (const auto& path : spot.at("paths")) groundPoints(path, "paths", report);
        }
        // Stops before the conversion when a point has the wrong shape, so the listed errors name
        // the list at fault.
        if (!report.ok()) return report;
        return checkLevel(layoutFromJson(doc), routes);
    } catch (const nlohmann::json::exception& e) {
        // Missing keys and wrong types arrive here as exceptions from at() and get(). The message
        // is added to the errors already found, and the caller always gets a report instead of an
        // exception.
        error(report, std::string("malformed level file: ") + e.what());
        return report;
    }
}

// Compares the grounds of each pair of levels. boxesOverlap grows each box by half the margin, so
// a pair is named only when the gap is below kLevelGap along x and along z at the same time.
std::vector<std::string> checkLevelsApart(const std::vector<LevelLayout>& layouts) {
    std::vector<std::string> errors;
    for (size_t i = 0; i < layouts.size(); ++i) {
        for (size_t j = i + 1; j < layouts.size(); ++j) {
            if (boxesOverlap(layouts[i].ground, layouts[j].ground, kLevelGap)) {
                errors.push_back("the grounds of levels " + std::to_string(layouts[i].level) + " and " +
                                 std::to_string(layouts[j].level) + " lie closer than " + std::to_string(kLevelGap));
            }
        }
    }
    return errors;
}

// The arguments have to keep the order and types of the format string, which is in one piece over
// several lines. snprintf cuts a text that is too long for the buffer instead of writing past it,
// and the last number is at most 50 for reports filled through error().
std::string formatReport(const LevelReport& r) {
    char buf[1024];
    std::snprintf(buf, sizeof buf,
                  "level %d: axis-aligned legs %d/%d (%.1f%%), diagonal legs %d between checkpoints + %d at approach "
                  "points, %.1f units of diagonal road, min checkpoint spacing %.3f, legs span %.1f by %.1f, "
                  "legs crossing lots %d, legs off-road %d, walks off sidewalks %d, walks crossing lots %d, parking lots over "
                  "roads %d and over lots %d, driveways cutting sidewalks %d, crossings on short blocks %d and out of place %d, "
                  "angled junction arms unmarked %d, stray centre lines %d, cars outside bays %d, bays off lots %d, "
                  "rule breaks %zu",
                  r.level, r.axisLegs, r.roadLegs, 100.0 * r.axisShare(), r.diagonalCheckpointLegs,
                  r.diagonalApproachLegs, r.diagonalLength, r.minCheckpointSpacing, r.extentX, r.extentZ, r.legsCrossingLots, r.legsOffRoad,
                  r.pathLegsOffSidewalk, r.pathLegsCrossingLots, r.lotsOverRoads, r.lotsOverLots, r.lotsCuttingSidewalks,
                  r.crossingsOnShortBlocks, r.crossingsOutOfPlace, r.angledArmsUnmarked, r.strayCentreLines,
                  r.carsOutsideBays, r.baysOffLots, r.errors.size());
    return buf;
}

}  // namespace citygen
