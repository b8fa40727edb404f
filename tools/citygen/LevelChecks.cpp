#include "LevelChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <tuple>

namespace citygen {

Box cameraPlayArea(int level) {
    struct Framing {
        double minX, deltaX, minZ, deltaZ, deltaCam;
    };
    static const Framing framings[3] = {{-26.5, 34.5, -31.1, 22.17, 0},
                                        {-27.7, 36, -39.1, 40.63, 65},
                                        {-36.62, 61.55, -44.4, 62.5, 145}};
    const Framing& f = framings[std::clamp(level, 0, 2)];
    const double pi = 3.14159265358979323846;
    const double pitch = 60.41 * pi / 180, yaw = 29.9 * pi / 180, height = 29.13;
    const double t = height / std::sin(pitch);  // distance along the view ray down to the ground
    const double offX = std::sin(yaw) * std::cos(pitch) * t, offZ = std::cos(yaw) * std::cos(pitch) * t;
    const double x0 = f.deltaCam + f.minX + offX, z0 = f.minZ + offZ;
    return {{x0, z0}, {x0 + f.deltaX, z0 + f.deltaZ}};
}

namespace {

using Leg = std::tuple<double, double, double, double>;

Leg makeLeg(Vec2 a, Vec2 b) {
    Leg l{a.x, a.z, b.x, b.z}, r{b.x, b.z, a.x, a.z};
    return std::min(l, r);
}

bool crossesAnyLot(Vec2 a, Vec2 b, const std::vector<BuildingLot>& lots) {
    for (const auto& lot : lots) {
        if (segmentCrossesBox(a, b, lot.box, kLotTolerance)) return true;
    }
    return false;
}

void error(LevelReport& report, const std::string& text) {
    if (report.errors.size() < 50) report.errors.push_back("level " + std::to_string(report.level) + ": " + text);
}

std::string pt(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f)", p.x, p.z);
    return buf;
}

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

bool countsOk(const LevelLayout& layout, const LevelRoutes& routes) {
    if (static_cast<int>(layout.checkpoints.size()) < routes.checkpointCount) return false;
    if (static_cast<int>(layout.spots.size()) < routes.spotCount) return false;
    for (const auto& spot : layout.spots) {
        const auto cars = static_cast<size_t>(routes.carCount);
        if (spot.parking.size() < cars || spot.approach.size() < cars || spot.doors.size() < cars) return false;
    }
    return true;
}

void checkRoutes(const LevelLayout& layout, const LevelRoutes& routes, LevelReport& report) {
    std::vector<Strip> driveable = layout.roads;
    driveable.insert(driveable.end(), layout.lanes.begin(), layout.lanes.end());
    std::set<Leg> seen, seenRoad;
    for (const auto& trip : allTrips(routes)) {
        const auto& from = layout.spots[static_cast<size_t>(trip.from)];
        const auto& to = layout.spots[static_cast<size_t>(trip.to)];
        const auto k = static_cast<size_t>(trip.k);
        std::vector<Vec2> points = {from.parking[k], from.approach[k]};
        for (int n : trip.checkpoints) points.push_back(layout.checkpoints[static_cast<size_t>(n - 1)]);
        points.push_back(to.approach[k]);
        points.push_back(to.parking[k]);
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vec2 a = points[i], b = points[i + 1];
            const Leg leg = makeLeg(a, b);
            const bool roadLeg = i >= 1 && i + 2 < points.size();
            if (roadLeg && seenRoad.insert(leg).second) {
                ++report.roadLegs;
                const bool axis = std::fabs(a.x - b.x) < 1e-9 || std::fabs(a.z - b.z) < 1e-9;
                if (axis) ++report.axisLegs;
                else if (i == 1 || i + 3 == points.size()) ++report.diagonalApproachLegs;
                else ++report.diagonalCheckpointLegs;
            }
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
}

void checkCheckpoints(const LevelLayout& layout, LevelReport& report) {
    double best = 1e300;
    const auto& cps = layout.checkpoints;
    for (size_t i = 0; i < cps.size(); ++i) {
        for (size_t j = i + 1; j < cps.size(); ++j) best = std::min(best, distance(cps[i], cps[j]));
    }
    report.minCheckpointSpacing = cps.size() > 1 ? best : 0;
    if (cps.size() > 1 && best < kMinCheckpointGap) error(report, "two checkpoints closer than 2 units");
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

void checkSpots(const LevelLayout& layout, LevelReport& report) {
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
            legs.insert(makeLeg(path.front(), path.front()));
            for (size_t i = 0; i + 1 < path.size(); ++i) legs.insert(makeLeg(path[i], path[i + 1]));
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

void checkFraming(const LevelLayout& layout, LevelReport& report) {
    const Box area = cameraPlayArea(layout.level);
    if (layout.roads.empty()) {
        error(report, "no roads");
        return;
    }
    Box span{{1e300, 1e300}, {-1e300, -1e300}};
    for (const auto& road : layout.roads) {
        for (const Vec2 p : {road.a, road.b}) {
            span.min = {std::min(span.min.x, p.x), std::min(span.min.z, p.z)};
            span.max = {std::max(span.max.x, p.x), std::max(span.max.z, p.z)};
        }
    }
    if (span.min.x < area.min.x - kAreaMargin || span.max.x > area.max.x + kAreaMargin ||
        span.min.z < area.min.z - kAreaMargin || span.max.z > area.max.z + kAreaMargin) {
        error(report, "roads reach beyond the camera's play area");
    }
    if (span.max.x - span.min.x < kAreaCover * (area.max.x - area.min.x) ||
        span.max.z - span.min.z < kAreaCover * (area.max.z - area.min.z)) {
        error(report, "roads cover too little of the camera's play area");
    }
    const Box& g = layout.ground;
    if (g.min.x > area.min.x || g.min.z > area.min.z || g.max.x < area.max.x || g.max.z < area.max.z) {
        error(report, "ground does not cover the play area");
    }
}

}  // namespace

LevelReport checkLevel(const LevelLayout& layout, const LevelRoutes& routes) {
    LevelReport report;
    report.level = layout.level;
    checkCounts(layout, routes, report);
    if (!countsOk(layout, routes)) return report;
    checkRoutes(layout, routes, report);
    checkCheckpoints(layout, report);
    checkSpots(layout, report);
    checkFraming(layout, report);
    return report;
}

namespace {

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
        if (!report.ok()) return report;
        return checkLevel(layoutFromJson(doc), routes);
    } catch (const nlohmann::json::exception& e) {
        error(report, std::string("malformed level file: ") + e.what());
        return report;
    }
}

std::string formatReport(const LevelReport& r) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "level %d: axis-aligned legs %d/%d (%.1f%%), diagonal legs %d between checkpoints + %d at approach "
                  "points, min checkpoint spacing %.3f, legs crossing lots %d, legs off-road %d, walks off sidewalks %d, "
                  "walks crossing lots %d, rule breaks %zu",
                  r.level, r.axisLegs, r.roadLegs, 100.0 * r.axisShare(), r.diagonalCheckpointLegs,
                  r.diagonalApproachLegs, r.minCheckpointSpacing, r.legsCrossingLots, r.legsOffRoad,
                  r.pathLegsOffSidewalk, r.pathLegsCrossingLots, r.errors.size());
    return buf;
}

}  // namespace citygen
