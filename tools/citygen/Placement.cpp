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

// The smallest view margin of the squares of the given half sizes around the points, shifted by `by`.
double viewMarginOf(const std::vector<std::pair<Vec2, double>>& squares, Vec2 by, int level) {
    double worst = 1e300;
    for (const auto& [p, r] : squares) {
        for (const Vec2 c : {Vec2{-r, -r}, Vec2{-r, r}, Vec2{r, -r}, Vec2{r, r}}) {
            worst = std::min(worst, viewMargin(farViewPoint(level, p + by + c, 0)));
        }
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
    const double noTarget = 0;  // a plan that is already widened keeps its spacing
    const auto xs = widenWithin(used, diagonals, true, plan.widen ? target.x : noTarget, pitchX);
    const auto zs = widenWithin(used, diagonals, false, plan.widen ? target.z : noTarget, pitchZ);
    pitch = std::min(pitchX, pitchZ);
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        Vec2& p = points[static_cast<size_t>(n)];
        p = {xs.at(p.x), zs.at(p.z)};
    }
    return points;
}

}  // namespace

std::vector<Vec2> placePlan(const StreetGraph& graph, const StreetPlan& plan, int level) {
    const Box area = cameraPlayArea(level);
    const Vec2 areaCentre = (area.min + area.max) * 0.5;
    const Vec2 target{std::min(kMaxExtentX, area.max.x - area.min.x + kPanGrowthX),
                      std::min(kMaxExtentZ, area.max.z - area.min.z + kPanGrowthZ)};
    std::vector<Vec2> best;
    double bestScore = -1e300;
    // A plan that is already widened stands in the frame it was fitted in.
    for (int s = 0; s < (plan.widen ? 8 : 1); ++s) {
        double pitch = 0;
        const std::vector<Vec2> points = widenedPlan(graph, plan, s, target, pitch);
        // What must show: the roads around every node, and the parking lot that may reach out from an approach point.
        Box span{{1e300, 1e300}, {-1e300, -1e300}};
        std::vector<std::pair<Vec2, double>> squares;
        for (int n = 0; n < graph.nodeCount(); ++n) {
            if (!graph.used[static_cast<size_t>(n)]) continue;
            const Vec2 p = points[static_cast<size_t>(n)];
            const double reach = graph.isApproach(n) ? lotReach(graph.bayCount(n - graph.checkpointCount)) : 1.0;
            squares.emplace_back(p, reach);
            span.min = {std::min(span.min.x, p.x), std::min(span.min.z, p.z)};
            span.max = {std::max(span.max.x, p.x), std::max(span.max.z, p.z)};
        }
        const Vec2 centre = (span.min + span.max) * 0.5;
        // Shifts on a half-unit lattice around the pan range's centre. Of those that keep a margin in view and
        // the streets near the pan range, the widest blocks count first, then nearness to the pan centre;
        // failing all, the largest margin.
        for (int i = -60; i <= 60; ++i) {
            for (int j = -60; j <= 60; ++j) {
                const Vec2 at = areaCentre + Vec2{0.5 * i, 0.5 * j};
                const double margin = viewMarginOf(squares, at - centre, level);
                const Vec2 lo = span.min + (at - centre), hi = span.max + (at - centre);
                const double reachOut = kAreaMargin - kRoadWidth;
                const bool nearPan = lo.x >= area.min.x - reachOut && hi.x <= area.max.x + reachOut &&
                                     lo.z >= area.min.z - reachOut && hi.z <= area.max.z + reachOut;
                const double score = margin >= kViewMargin && nearPan ? 100 * pitch - distance(at, areaCentre)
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
