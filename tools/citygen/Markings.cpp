#include "Markings.h"

#include "Layout.h"
#include "LevelJson.h"

#include <algorithm>
#include <cmath>

namespace citygen {

namespace {

constexpr double kShiftStep = 0.25;  // the steps a crossing moves along its arm to find room

double cross(Vec2 u, Vec2 v) { return u.x * v.z - u.z * v.x; }

Vec2 rounded(Vec2 p) { return {roundTo3(p.x), roundTo3(p.z)}; }

Strip roundedStrip(Vec2 a, Vec2 b, double width) { return {rounded(a), rounded(b), roundTo3(width)}; }

// Where the centre line of road s meets that of another road, with the stretch of s that the other's asphalt covers.
bool meeting(const Strip& s, const Strip& other, Junction& out) {
    const Vec2 d = s.b - s.a, e = other.b - other.a;
    const double ls = length(d), le = length(e);
    if (ls < 1e-9 || le < 1e-9) return false;
    const double c = cross(d, e);
    if (std::fabs(c) < 1e-4 * ls * le) return false;
    const Vec2 r = other.a - s.a;
    const double t = cross(r, e) / c, u = cross(r, d) / c;
    // The other road may end at this one's edge: a T-junction.
    const double reach = s.width / 2 / le;
    if (t < 0 || t > 1 || u < -reach || u > 1 + reach) return false;
    const double sine = std::fabs(c) / (ls * le), cosine = std::fabs(dot(d, e)) / (ls * le);
    // Along s, the other's asphalt reaches to where its kerbs cross those of s.
    const double half = other.width / 2 / sine + s.width / 2 * cosine / sine;
    out.at = t * ls;
    out.from = out.at - half;
    out.to = out.at + half;
    out.angled = cosine > 1e-3;
    return true;
}

}  // namespace

std::vector<Junction> junctionsAlong(const std::vector<Strip>& roads, size_t index) {
    std::vector<Junction> found;
    for (size_t j = 0; j < roads.size(); ++j) {
        Junction m;
        if (j != index && meeting(roads[index], roads[j], m)) found.push_back(m);
    }
    std::sort(found.begin(), found.end(), [](const Junction& p, const Junction& q) { return p.from < q.from; });
    std::vector<Junction> merged;
    for (const Junction& m : found) {
        // A stretch too short to hold a crossing belongs to the junction: it is one wide junction, whose arms are
        // the roads that leave it.
        if (!merged.empty() && m.from <= merged.back().to + kMinAngledArm) {
            Junction& last = merged.back();
            last.to = std::max(last.to, m.to);
            last.angled = last.angled || m.angled;
            last.at = (last.from + last.to) / 2;
        } else {
            merged.push_back(m);
        }
    }
    return merged;
}

std::vector<Arm> junctionArms(const std::vector<Strip>& roads) {
    constexpr double endTolerance = 0.05;  // a road that ends this close to a junction's asphalt ends in it
    std::vector<Arm> arms;
    for (size_t i = 0; i < roads.size(); ++i) {
        const Strip& s = roads[i];
        const double len = distance(s.a, s.b);
        if (len < 1e-9) continue;
        const Vec2 along = (s.b - s.a) * (1 / len);
        const std::vector<Junction> js = junctionsAlong(roads, i);
        for (size_t k = 0; k < js.size(); ++k) {
            if (js[k].from > endTolerance) {
                const double before = k > 0 ? js[k - 1].to : 0.0;
                arms.push_back({i, s.a + along * js[k].from, along * -1.0, js[k].from - before, js[k].angled});
            }
            if (js[k].to < len - endTolerance) {
                const double after = k + 1 < js.size() ? js[k + 1].from : len;
                arms.push_back({i, s.a + along * js[k].to, along, after - js[k].to, js[k].angled});
            }
        }
    }
    return arms;
}

Strip crossingOn(const Arm& arm, double roadWidth, double shift) {
    const Vec2 centre = arm.edge + arm.out * (shift + kCrossingGap + kCrossingDepth / 2);
    const Vec2 across{-arm.out.z, arm.out.x};
    return roundedStrip(centre - across * (roadWidth / 2), centre + across * (roadWidth / 2), kCrossingDepth);
}

double crossingShift(const Arm& arm, const Strip& crossing) {
    const Vec2 centre = (crossing.a + crossing.b) * 0.5;
    const Vec2 off = centre - arm.edge;
    if (std::fabs(cross(arm.out, off)) > 0.002) return -1;
    return dot(off, arm.out) - kCrossingGap - kCrossingDepth / 2;
}

Strip stopLineOn(const Arm& arm, double roadWidth, bool crossing, double shift) {
    const double behind = (crossing ? shift + kCrossingGap + kCrossingDepth : 0.0) + kStopLineGap + kStopLineWidth / 2;
    const Vec2 centre = arm.edge + arm.out * behind;
    // Cars keep right: the lane into the junction lies on the right of a car driving in, against `out`.
    const Vec2 right{-arm.out.z, arm.out.x};
    return roundedStrip(centre + right * 0.04, centre + right * (roadWidth / 2 - 0.06), kStopLineWidth);
}

Strip bayAround(Vec2 approach, Vec2 parking) {
    const Vec2 heading = (parking - approach) * (1 / std::max(1e-9, distance(parking, approach)));
    return roundedStrip(parking - heading * (kBayLength / 2), parking + heading * (kBayLength / 2), kBayWidth);
}

Strip parkedCar(Vec2 approach, Vec2 parking) {
    const Vec2 heading = (parking - approach) * (1 / std::max(1e-9, distance(parking, approach)));
    return {parking - heading * (kParkedCarLength / 2), parking + heading * (kParkedCarLength / 2), kParkedCarWidth};
}

namespace {

// The ways cars drive into their lots and out: from each approach point to each parking point.
std::vector<std::pair<Vec2, Vec2>> lotWays(const LevelLayout& layout) {
    std::vector<std::pair<Vec2, Vec2>> ways;
    for (const auto& spot : layout.spots) {
        for (size_t k = 0; k < spot.parking.size() && k < spot.approach.size(); ++k) {
            ways.emplace_back(spot.approach[k], spot.parking[k]);
        }
    }
    return ways;
}

// True when segment p-q meets the strip.
bool segmentMeetsStrip(Vec2 p, Vec2 q, const Strip& s) {
    const double len = distance(p, q);
    const int steps = std::max(1, static_cast<int>(std::ceil(len / 0.05)));
    for (int i = 0; i <= steps; ++i) {
        if (stripContains(s, p + (q - p) * (static_cast<double>(i) / steps), 0)) return true;
    }
    return false;
}

}  // namespace

std::string crossingMisfit(const LevelLayout& layout, const Arm& arm, const Strip& crossing) {
    const Vec2 across = crossing.b - crossing.a;
    const Vec2 unit = across * (1 / std::max(1e-9, length(across)));
    const Strip& own = layout.roads[arm.road];
    const Vec2 ownAlong = own.b - own.a;
    for (const Vec2 end : {crossing.a - unit * 0.2, crossing.b + unit * 0.2}) {
        const bool walk = std::any_of(layout.sidewalks.begin(), layout.sidewalks.end(),
                                      [&](const Strip& w) { return stripContains(w, end, 0.01); });
        if (!walk) return "ends off the sidewalks";
        // Between two streets too close for a sidewalk each the strip is paved: no sidewalk shows there.
        for (size_t r = 0; r < layout.roads.size(); ++r) {
            const Strip& other = layout.roads[r];
            const Vec2 along = other.b - other.a;
            const bool parallel = std::fabs(cross(ownAlong, along)) < 1e-3 * length(ownAlong) * length(along);
            if (r != arm.road && parallel && stripContains(other, end, 2 * kSidewalkWidth - 0.2 - 0.01)) {
                return "ends between two streets too close for sidewalks";
            }
        }
    }
    for (size_t r = 0; r < layout.roads.size(); ++r) {
        if (r != arm.road && stripsOverlapDepth(crossing, layout.roads[r], -0.01) > 0) return "reaches onto another road";
    }
    for (const auto& lane : layout.lanes) {
        if (stripsOverlapDepth(crossing, lane, -0.01) > 0) return "lies on a parking lot";
    }
    for (const auto& [from, to] : lotWays(layout)) {
        if (segmentMeetsStrip(from, to, crossing)) return "lies on the way into a parking lot";
    }
    return "";
}

bool longEnoughForCrossing(const Arm& arm) {
    return arm.plain >= kMinCrossingStretch || (arm.angled && arm.plain >= kMinAngledArm);
}

bool takesStopLine(const Arm& arm, bool crossing, double shift) {
    return (crossing || arm.angled) && arm.plain >= paintReach(crossing, true, shift) + 0.2;
}

double paintReach(bool crossing, bool stop, double shift) {
    const double crossingReach = crossing ? shift + kCrossingGap + kCrossingDepth : 0.0;
    return stop ? crossingReach + kStopLineGap + kStopLineWidth : crossingReach;
}

namespace {

// The crossing and stop line of each arm; returns how far each arm's paint reaches from its junction's asphalt.
std::vector<double> addJunctionPaint(LevelLayout& layout, const std::vector<Arm>& arms) {
    std::vector<double> reach(arms.size(), 0.0);
    for (size_t i = 0; i < arms.size(); ++i) {
        const Arm& arm = arms[i];
        const double width = layout.roads[arm.road].width;
        // Next to the junction; on an angled junction's arm, farther along past a lot's way in where it must.
        double shift = 0;
        bool hasCrossing = longEnoughForCrossing(arm) && crossingMisfit(layout, arm, crossingOn(arm, width)).empty();
        for (double s = kShiftStep; arm.angled && !hasCrossing && paintReach(true, true, s) + 0.2 <= arm.plain; s += kShiftStep) {
            if (crossingMisfit(layout, arm, crossingOn(arm, width, s)).empty()) hasCrossing = true, shift = s;
        }
        const bool hasStop = takesStopLine(arm, hasCrossing, shift);
        if (hasCrossing) layout.crossings.push_back(crossingOn(arm, width, shift));
        if (hasStop) layout.stopLines.push_back(stopLineOn(arm, width, hasCrossing, shift));
        reach[i] = paintReach(hasCrossing, hasStop, shift);
    }
    return reach;
}

// Dashed centre lines along each stretch of each road, between the paint of its two ends.
void addCentreLines(LevelLayout& layout, const std::vector<Arm>& arms, const std::vector<double>& reach) {
    for (size_t r = 0; r < layout.roads.size(); ++r) {
        const Strip& s = layout.roads[r];
        const double len = distance(s.a, s.b);
        if (len < 1e-9) continue;
        const Vec2 along = (s.b - s.a) * (1 / len);
        auto reachAt = [&](double at, Vec2 out) {
            for (size_t i = 0; i < arms.size(); ++i) {
                if (arms[i].road == r && distance(arms[i].edge, s.a + along * at) < 1e-6 && dot(arms[i].out, out) > 0) return reach[i];
            }
            return 0.0;
        };
        std::vector<std::pair<double, double>> stretches;  // from, to along the road
        double from = 0;
        for (const Junction& j : junctionsAlong(layout.roads, r)) {
            stretches.emplace_back(from, j.from - reachAt(j.from, along * -1.0));
            from = j.to + reachAt(j.to, along);
        }
        stretches.emplace_back(from, len);
        for (const auto& [lo, hi] : stretches) {
            const double a = lo + kCentreLineClear, b = hi - kCentreLineClear;
            // Too short to dash is left plain.
            if (b - a < 1.0) continue;
            layout.centreLines.push_back(roundedStrip(s.a + along * a, s.a + along * b, 0.07));
        }
    }
}

// A bay around each car that parks; cars that never stand at a spot share the bay of one that does.
void addBays(LevelLayout& layout) {
    for (const auto& spot : layout.spots) {
        std::vector<Vec2> seen;
        for (size_t k = 0; k < spot.parking.size() && k < spot.approach.size(); ++k) {
            const Vec2 p = spot.parking[k];
            if (std::any_of(seen.begin(), seen.end(), [&](Vec2 q) { return distance(p, q) < 1e-9; })) continue;
            seen.push_back(p);
            layout.bays.push_back(bayAround(spot.approach[k], p));
        }
    }
}

}  // namespace

void addMarkings(LevelLayout& layout) {
    const std::vector<Arm> arms = junctionArms(layout.roads);
    const std::vector<double> reach = addJunctionPaint(layout, arms);
    addCentreLines(layout, arms, reach);
    addBays(layout);
}

}  // namespace citygen
