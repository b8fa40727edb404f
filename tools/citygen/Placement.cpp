#include "Placement.h"

#include "Layout.h"
#include "ParkingLot.h"
#include "LevelChecks.h"
#include "LevelJson.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace citygen {

namespace {

// The plan's position of a node.
Vec2 planPoint(const StreetGraph& graph, const StreetPlan& plan, int node) {
    if (graph.isApproach(node)) {
        const auto spot = static_cast<size_t>(node - graph.checkpointCount);
        if (spot >= plan.approach.size()) throw std::runtime_error("street plan lacks spot " + std::to_string(spot));
        return plan.approach[spot];
    }
    const auto cp = static_cast<size_t>(node);
    if (cp >= plan.checkpoints.size() || !plan.checkpoints[cp]) {
        throw std::runtime_error("street plan lacks checkpoint " + std::to_string(node + 1));
    }
    return *plan.checkpoints[cp];
}

// Symmetry s of the square: bit 0 swaps x and z, bit 1 mirrors x, bit 2 mirrors z. Axis legs stay axis legs.
Vec2 turned(Vec2 p, int s) {
    if (s & 1) p = {p.z, p.x};
    if (s & 2) p.x = -p.x;
    if (s & 4) p.z = -p.z;
    return p;
}

// The ways out of a node that no street of the graph takes: where its parking lot may open.
std::vector<Vec2> freeDirections(const StreetGraph& graph, const std::vector<Vec2>& points, int node) {
    const Vec2 at = points[static_cast<size_t>(node)];
    std::vector<Vec2> taken;
    for (const auto& e : graph.edges) {
        if (e.u != node && e.v != node) continue;
        const Vec2 to = points[static_cast<size_t>(e.u == node ? e.v : e.u)] - at;
        taken.push_back(to * (1.0 / std::max(1e-9, distance(to, {0, 0}))));
    }
    std::vector<Vec2> out;
    for (const Vec2 d : {Vec2{0, 1}, Vec2{0, -1}, Vec2{1, 0}, Vec2{-1, 0}}) {
        if (std::none_of(taken.begin(), taken.end(), [&](Vec2 t) { return distance(t, d) < 1e-6; })) out.push_back(d);
    }
    return out;
}

// Something of the level that must show, in one of several ways (each a set of points that must all show): the
// roads around a node, or the parking lot of an approach point, which opens on one of the sides no street leaves
// it by, in any of its shapes.
using MustShow = std::vector<std::vector<Vec2>>;

std::vector<MustShow> mustShow(const StreetGraph& graph, const std::vector<Vec2>& points) {
    std::vector<MustShow> out;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        const Vec2 p = points[static_cast<size_t>(n)];
        std::vector<Vec2> road;
        for (const Vec2 c : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, -1}, Vec2{1, 1}}) road.push_back(p + c);
        out.push_back({road});
        if (!graph.isApproach(n)) continue;
        const int bays = graph.bayCount(n - graph.checkpointCount);
        MustShow lot;
        for (const Vec2 d : freeDirections(graph, points, n)) {
            std::vector<Vec2> way;
            for (const FanLot& fan : fanChoices(bays)) {
                const LotPlan plan = planLot(p, d, fan, bays);
                for (const Strip& part : {plan.paving, plan.driveway, plan.backWalk}) {
                    for (const Vec2 c : stripCorners(part)) way.push_back(c);
                }
            }
            lot.push_back(way);
        }
        // Hemmed in on every side: the lot may reach out anywhere.
        if (lot.empty()) {
            const double r = lotReach(bays);
            lot.push_back({p + Vec2{-r, -r}, p + Vec2{-r, r}, p + Vec2{r, -r}, p + Vec2{r, r}});
        }
        out.push_back(lot);
    }
    return out;
}

// The smallest view margin of what must show, each in its best way, shifted by `by`.
double viewMarginOf(const std::vector<MustShow>& parts, Vec2 by, int level) {
    double worst = 1e300;
    for (const MustShow& part : parts) {
        double best = -1e300;
        for (const auto& way : part) {
            double least = 1e300;
            for (const Vec2 p : way) least = std::min(least, viewMargin(farViewPoint(level, p + by, 0)));
            best = std::max(best, least);
        }
        worst = std::min(worst, best);
    }
    return worst;
}

// Sorted distinct values.
std::vector<double> distinct(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Widens the lattice along one axis: each gap between neighbouring street lines that no diagonal leg spans grows
// to `pitch`, so the blocks hold buildings; gaps under diagonals keep their size, so the diagonals stay short.
// Returns the new coordinate of each old one.
std::map<double, double> widenAxis(const std::vector<double>& values, const std::vector<std::pair<double, double>>& spans,
                                   double pitch) {
    std::map<double, double> out;
    double at = values.front();
    out[values.front()] = at;
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        const double lo = values[i], hi = values[i + 1];
        const bool spanned = std::any_of(spans.begin(), spans.end(), [&](const auto& s) { return s.first <= lo && s.second >= hi; });
        at += spanned ? hi - lo : std::max(hi - lo, pitch);
        out[hi] = at;
    }
    return out;
}

// The widest widening of one axis, down to the plan's own spacing, whose extent stays within `target`.
std::map<double, double> widenWithin(const std::vector<Vec2>& points, const std::vector<std::pair<Vec2, Vec2>>& diagonals,
                                     bool alongX, double target, double& pitchUsed) {
    auto coord = [alongX](Vec2 p) { return alongX ? p.x : p.z; };
    std::vector<double> values;
    for (const Vec2 p : points) values.push_back(coord(p));
    values = distinct(values);
    std::vector<std::pair<double, double>> spans;
    for (const auto& [a, b] : diagonals) spans.emplace_back(std::min(coord(a), coord(b)), std::max(coord(a), coord(b)));
    for (double pitch = kStreetPitch; pitch > 0; pitch -= 0.25) {
        auto widened = widenAxis(values, spans, pitch);
        pitchUsed = pitch;
        if (widened.rbegin()->second - widened.begin()->second <= target) return widened;
    }
    pitchUsed = 0;
    return widenAxis(values, spans, 0);
}

// The used nodes' positions of the plan, turned by symmetry s and widened within the level's target extent.
std::vector<Vec2> widenedPlan(const StreetGraph& graph, const StreetPlan& plan, int s, Vec2 target, double& pitch) {
    std::vector<Vec2> points(static_cast<size_t>(graph.nodeCount()));
    std::vector<Vec2> used;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        points[static_cast<size_t>(n)] = turned(planPoint(graph, plan, n), s);
        used.push_back(points[static_cast<size_t>(n)]);
    }
    std::vector<std::pair<Vec2, Vec2>> diagonals;
    for (const auto& e : graph.edges) {
        const Vec2 a = points[static_cast<size_t>(e.u)], b = points[static_cast<size_t>(e.v)];
        if (a.x != b.x && a.z != b.z) diagonals.emplace_back(a, b);
    }
    double pitchX = 0, pitchZ = 0;
    const auto xs = widenWithin(used, diagonals, true, target.x, pitchX);
    const auto zs = widenWithin(used, diagonals, false, target.z, pitchZ);
    pitch = std::min(pitchX, pitchZ);
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        Vec2& p = points[static_cast<size_t>(n)];
        p = {xs.at(p.x), zs.at(p.z)};
    }
    return points;
}

// The points of the first car's lot that must show when the lessons ask for it, relative to its approach point: its
// bay, its door and the ends and bends of the walks, for every way the lot may open, in its straight shape (the lot
// search takes it unless it runs into something). Empty for the other levels.
std::vector<Vec2> firstCarPoints(const StreetGraph& graph, const std::vector<Vec2>& points, int level) {
    if (level != kFirstRunLevel || graph.spotCount == 0) return {};
    const std::vector<int>& parkers = graph.parkers.front();
    const auto found = std::find(parkers.begin(), parkers.end(), 0);
    const size_t bay = found == parkers.end() ? 0 : static_cast<size_t>(found - parkers.begin());
    std::vector<Vec2> out;
    for (const Vec2 d : freeDirections(graph, points, graph.approachNode(0))) {
        const LotPlan lot = planLot({0, 0}, d, fanChoices(graph.bayCount(0)).front(), graph.bayCount(0));
        const Vec2 mid = (lot.backWalk.a + lot.backWalk.b) * 0.5;
        for (const Vec2 p : {lot.bays[bay], lot.doors[bay], lot.backWalk.a, lot.backWalk.b, mid, lot.inLot}) out.push_back(p);
    }
    return out;
}

// The smallest margin of those points in the start view, with the approach point at `at`.
double startMarginOf(const std::vector<Vec2>& relative, Vec2 at, int level) {
    double worst = 1e300;
    for (const Vec2 p : relative) worst = std::min(worst, startViewMargin(startViewPoint(level, at + p, 0)));
    return worst;
}

// The used nodes where a fitted plan puts them.
std::vector<Vec2> fittedPlan(const StreetGraph& graph, const StreetPlan& plan) {
    std::vector<Vec2> points(static_cast<size_t>(graph.nodeCount()));
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        const Vec2 p = planPoint(graph, plan, n);
        points[static_cast<size_t>(n)] = {roundTo3(p.x), roundTo3(p.z)};
    }
    return points;
}

}  // namespace

std::vector<Vec2> placePlan(const StreetGraph& graph, const StreetPlan& plan, int level) {
    const Box area = cameraPlayArea(level);
    const Vec2 areaCentre = (area.min + area.max) * 0.5;
    const Vec2 target{std::min(kMaxExtentX, area.max.x - area.min.x + kPanGrowthX),
                      std::min(kMaxExtentZ, area.max.z - area.min.z + kPanGrowthZ)};
    // A fitted plan stands where it was fitted, so that the layout rules' checks alone hold it there.
    if (!plan.widen) return fittedPlan(graph, plan);
    std::vector<Vec2> best;
    double bestScore = -1e300;
    for (int s = 0; s < 8; ++s) {
        double pitch = 0;
        const std::vector<Vec2> points = widenedPlan(graph, plan, s, target, pitch);
        const std::vector<Vec2> firstCar = firstCarPoints(graph, points, level);
        const Vec2 firstApproach = graph.spotCount ? points[static_cast<size_t>(graph.approachNode(0))] : Vec2{0, 0};
        const std::vector<MustShow> shown = mustShow(graph, points);
        Box span{{1e300, 1e300}, {-1e300, -1e300}};
        for (int n = 0; n < graph.nodeCount(); ++n) {
            if (!graph.used[static_cast<size_t>(n)]) continue;
            const Vec2 p = points[static_cast<size_t>(n)];
            span.min = {std::min(span.min.x, p.x), std::min(span.min.z, p.z)};
            span.max = {std::max(span.max.x, p.x), std::max(span.max.z, p.z)};
        }
        const Vec2 centre = (span.min + span.max) * 0.5;
        // Shifts on a half-unit lattice around the pan range's centre. Of those that keep a margin in view, the
        // streets near the pan range and, in the first-run level, the first car in the lessons' view, the widest
        // blocks count first, then nearness to the pan centre; failing all, the largest margin.
        for (int i = -60; i <= 60; ++i) {
            for (int j = -60; j <= 60; ++j) {
                const Vec2 at = areaCentre + Vec2{0.5 * i, 0.5 * j};
                const double margin = viewMarginOf(shown, at - centre, level);
                const Vec2 lo = span.min + (at - centre), hi = span.max + (at - centre);
                const double reachOut = kAreaMargin - kRoadWidth;
                const bool nearPan = lo.x >= area.min.x - reachOut && hi.x <= area.max.x + reachOut &&
                                     lo.z >= area.min.z - reachOut && hi.z <= area.max.z + reachOut;
                // Rounding moves the lot's points by a thousandth at most.
                const bool firstCarShows = firstCar.empty() ||
                    startMarginOf(firstCar, firstApproach + (at - centre), level) >= kStartViewMargin + 0.005;
                const double score = margin >= kViewMargin && nearPan && firstCarShows
                                         ? 100 * pitch - distance(at, areaCentre)
                                         : margin - 1e6;
                if (score <= bestScore) continue;
                bestScore = score;
                best = points;
                for (int n = 0; n < graph.nodeCount(); ++n) {
                    if (!graph.used[static_cast<size_t>(n)]) continue;
                    const Vec2 p = points[static_cast<size_t>(n)] + (at - centre);
                    best[static_cast<size_t>(n)] = {roundTo3(p.x), roundTo3(p.z)};
                }
            }
        }
    }
    return best;
}

}  // namespace citygen
