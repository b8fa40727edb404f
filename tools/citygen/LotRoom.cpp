#include "LotRoom.h"

#include "Layout.h"
#include "LevelChecks.h"
#include "LevelJson.h"
#include "ParkingLot.h"
#include "Placement.h"

#include <algorithm>
#include <cmath>

namespace citygen {

namespace {

// How deep the lots of the level reach over its roads and each other, with the graph's nodes at these places.
double lotOverlap(const StreetGraph& graph, const std::vector<Vec2>& nodes, int level) {
    LevelLayout layout;
    layout.level = level;
    addRoads(layout, graph, nodes);
    return chooseLots(layout, graph, nodes, cameraPlayArea(level)).overlap;
}

// True when the used nodes stay within the extent that placing the level allows and the diagonal legs within their
// length.
bool withinLimits(const StreetGraph& graph, const std::vector<Vec2>& nodes, int level, double maxX) {
    const Box area = cameraPlayArea(level);
    const double maxZ = std::min(kMaxExtentZ, area.max.z - area.min.z + kPanGrowthZ);
    double loX = 1e300, hiX = -1e300, loZ = 1e300, hiZ = -1e300;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        const Vec2 p = nodes[static_cast<size_t>(n)];
        loX = std::min(loX, p.x), hiX = std::max(hiX, p.x), loZ = std::min(loZ, p.z), hiZ = std::max(hiZ, p.z);
    }
    double diagonal = 0;
    for (const auto& e : graph.edges) {
        const Vec2 a = nodes[static_cast<size_t>(e.u)], b = nodes[static_cast<size_t>(e.v)];
        if (a.x != b.x && a.z != b.z) diagonal += distance(a, b);
    }
    return hiX - loX <= maxX && hiZ - loZ <= maxZ && diagonal <= streetLimits(level).diagonalLength;
}

// The nodes with every used node from `from` on (along x or z) moved on by delta: one gap grows.
std::vector<Vec2> widened(const StreetGraph& graph, std::vector<Vec2> nodes, bool alongX, double from, double delta) {
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        Vec2& p = nodes[static_cast<size_t>(n)];
        double& v = alongX ? p.x : p.z;
        if (v >= from) v = roundTo3(v + delta);
    }
    return nodes;
}

std::vector<double> lineValues(const StreetGraph& graph, const std::vector<Vec2>& nodes, bool alongX) {
    std::vector<double> values;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (graph.used[static_cast<size_t>(n)]) values.push_back(alongX ? nodes[static_cast<size_t>(n)].x : nodes[static_cast<size_t>(n)].z);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

}  // namespace

StreetPlan makeLotRoom(const StreetGraph& graph, const StreetPlan& plan, int level, LotRoomReport& report) {
    std::vector<Vec2> nodes = placePlan(graph, plan, level);
    double overlap = lotOverlap(graph, nodes, level);
    report.overlapBefore = overlap;
    // The levels stand side by side along x, so a level grows only in depth.
    const std::vector<double> xs = lineValues(graph, nodes, true);
    const double maxX = xs.back() - xs.front();
    // Greedy: the widening that takes away the most overlap per unit of width, until none helps.
    while (overlap > 0) {
        double bestGain = 0;
        std::vector<Vec2> best;
        double bestOverlap = overlap;
        for (const bool alongX : {true, false}) {
            const std::vector<double> values = lineValues(graph, nodes, alongX);
            for (size_t i = 1; i < values.size(); ++i) {
                for (const double delta : {0.5, 1.0, 1.5, 2.0, 3.0, 4.5, 6.0}) {
                    const std::vector<Vec2> candidate = widened(graph, nodes, alongX, values[i], delta);
                    if (!withinLimits(graph, candidate, level, maxX)) break;
                    const double o = lotOverlap(graph, candidate, level);
                    const double gain = (overlap - o) / delta;
                    if (gain > bestGain + 1e-9) {
                        bestGain = gain;
                        best = candidate;
                        bestOverlap = o;
                    }
                }
            }
        }
        if (best.empty()) break;
        nodes = best;
        overlap = bestOverlap;
        ++report.widenings;
    }
    report.overlapAfter = overlap;
    StreetPlan fitted;
    fitted.level = plan.level;
    for (int n = 0; n < graph.checkpointCount; ++n) {
        fitted.checkpoints.push_back(graph.used[static_cast<size_t>(n)] ? std::optional<Vec2>(nodes[static_cast<size_t>(n)])
                                                                         : std::nullopt);
    }
    for (int s = 0; s < graph.spotCount; ++s) fitted.approach.push_back(nodes[static_cast<size_t>(graph.approachNode(s))]);
    return fitted;
}

std::string writeStreetPlan(const StreetPlan& plan) {
    auto point = [](Vec2 p) { return "[" + formatNumber(p.x) + "," + formatNumber(p.z) + "]"; };
    std::string out = "{\n  \"level\": " + std::to_string(plan.level) + ",\n  \"checkpoints\": [\n";
    for (size_t i = 0; i < plan.checkpoints.size(); ++i) {
        out += "    " + (plan.checkpoints[i] ? point(*plan.checkpoints[i]) : std::string("null"));
        out += i + 1 < plan.checkpoints.size() ? ",\n" : "\n";
    }
    out += "  ],\n  \"approach\": [\n";
    for (size_t i = 0; i < plan.approach.size(); ++i) {
        out += "    " + point(plan.approach[i]) + (i + 1 < plan.approach.size() ? ",\n" : "\n");
    }
    return out + "  ]\n}\n";
}

}  // namespace citygen
