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

// The narrowest gap between street lines, the street plans' own spacing.
constexpr double kMinGap = 3.0;

// How deep the lots of the level reach over its roads and each other, with the graph's nodes at these places.
double lotOverlap(const StreetGraph& graph, const std::vector<Vec2>& nodes, int level) {
    LevelLayout layout;
    layout.level = level;
    addRoads(layout, graph, nodes);
    return chooseLots(layout, graph, nodes, cameraPlayArea(level)).overlap;
}

// True when the used nodes stay within the extent that placing the level allows and the diagonal legs within their
// length, none of them steeper or flatter than streets may meet at.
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
        if (a.x == b.x || a.z == b.z) continue;
        diagonal += distance(a, b);
        // A steep avenue would meet the street it leaves at a narrow angle.
        const double dx = std::fabs(a.x - b.x), dz = std::fabs(a.z - b.z);
        if (std::atan2(std::min(dx, dz), std::max(dx, dz)) * 180 / 3.14159265358979323846 < kMinStreetAngle + 0.5) return false;
    }
    if (hiX - loX > maxX || hiZ - loZ > maxZ || diagonal > streetLimits(level).diagonalLength) return false;
    // Points the spacing apart, as a narrowed gap could bring them too close.
    const double gap = streetLimits(level).checkpointGap;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        for (int m = n + 1; m < graph.nodeCount(); ++m) {
            if (!graph.used[static_cast<size_t>(n)] || !graph.used[static_cast<size_t>(m)]) continue;
            const double d = distance(nodes[static_cast<size_t>(n)], nodes[static_cast<size_t>(m)]);
            if (d > 1e-9 && d < gap - 1e-9) return false;
        }
    }
    return true;
}

// The nodes with every used node from `from` on (along x or z) moved on by delta: the gap before `from` grows (or,
// with a negative delta, narrows).
std::vector<Vec2> widened(const StreetGraph& graph, std::vector<Vec2> nodes, bool alongX, double from, double delta) {
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (!graph.used[static_cast<size_t>(n)]) continue;
        Vec2& p = nodes[static_cast<size_t>(n)];
        double& v = alongX ? p.x : p.z;
        if (v >= from - 1e-6) v = roundTo3(v + delta);
    }
    return nodes;
}

// The distinct street lines of the used nodes along x or z, in order.
std::vector<double> lineValues(const StreetGraph& graph, const std::vector<Vec2>& nodes, bool alongX) {
    std::vector<double> values;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (graph.used[static_cast<size_t>(n)]) values.push_back(alongX ? nodes[static_cast<size_t>(n)].x : nodes[static_cast<size_t>(n)].z);
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The node at a new place along one axis.
std::vector<Vec2> slid(std::vector<Vec2> nodes, int node, bool alongX, double to) {
    Vec2& p = nodes[static_cast<size_t>(node)];
    (alongX ? p.x : p.z) = to;
    return nodes;
}

// Where a node whose streets all run one way (along x or z) may slide along that line: to any street line or
// halfway between two, the level's spacing away from every other point.
std::vector<double> slidePlaces(const StreetGraph& graph, const std::vector<Vec2>& nodes, int node, bool alongX, int level) {
    const Vec2 at = nodes[static_cast<size_t>(node)];
    std::vector<int> neighbours;
    for (const auto& e : graph.edges) {
        if (e.u == node || e.v == node) neighbours.push_back(e.u == node ? e.v : e.u);
    }
    auto coord = [alongX](Vec2 p) { return alongX ? p.x : p.z; };
    auto across = [alongX](Vec2 p) { return alongX ? p.z : p.x; };
    if (neighbours.empty()) return {};
    for (const int n : neighbours) {
        if (across(nodes[static_cast<size_t>(n)]) != across(at)) return {};
    }
    const std::vector<double> lines = lineValues(graph, nodes, alongX);
    std::vector<double> places = lines;
    for (size_t i = 0; i + 1 < lines.size(); ++i) places.push_back(roundTo3((lines[i] + lines[i + 1]) / 2));
    std::vector<double> out;
    const double gap = streetLimits(level).checkpointGap;
    for (const double to : places) {
        if (to == coord(at)) continue;
        Vec2 moved = at;
        (alongX ? moved.x : moved.z) = to;
        bool spaced = true;
        for (int n = 0; n < graph.nodeCount() && spaced; ++n) {
            spaced = n == node || !graph.used[static_cast<size_t>(n)] || distance(nodes[static_cast<size_t>(n)], moved) >= gap;
        }
        if (spaced) out.push_back(to);
    }
    return out;
}

}  // namespace

StreetPlan makeLotRoom(const StreetGraph& graph, const StreetPlan& plan, int level, LotRoomReport& report) {
    std::vector<Vec2> nodes = placePlan(graph, plan, level);
    double overlap = lotOverlap(graph, nodes, level);
    report.overlapBefore = overlap;
    // The levels stand side by side along x, so a level grows only in depth.
    const std::vector<double> xs = lineValues(graph, nodes, true);
    const double maxX = xs.back() - xs.front();
    // Greedy: the widening that takes away the most overlap per unit of width (a slide counts as one unit), until
    // none helps.
    while (overlap > 0) {
        double bestGain = 0;
        std::vector<Vec2> best;
        double bestOverlap = overlap;
        for (const bool alongX : {true, false}) {
            const std::vector<double> values = lineValues(graph, nodes, alongX);
            for (size_t i = 1; i < values.size(); ++i) {
                for (const double delta : {0.5, 1.0, 1.5, 2.0, 3.0, 4.5, 6.0}) {
                    const std::vector<Vec2> candidate = widened(graph, nodes, alongX, values[i], delta);
                    // Where the level has no width to spare, another gap of at least kMinGap gives it back.
                    std::vector<std::vector<Vec2>> tries = {candidate};
                    for (size_t j = 1; j < values.size() && (delta == 1.5 || delta == 3.0); ++j) {
                        if (j == i || values[j] - values[j - 1] - delta < kMinGap) continue;
                        const double from = values[j] + (j > i ? delta : 0.0);
                        tries.push_back(widened(graph, candidate, alongX, from, -delta));
                    }
                    for (const auto& t : tries) {
                        if (!withinLimits(graph, t, level, maxX)) continue;
                        const double o = lotOverlap(graph, t, level);
                        const double gain = (overlap - o) / delta;
                        if (gain > bestGain + 1e-9) {
                            bestGain = gain;
                            best = t;
                            bestOverlap = o;
                        }
                    }
                }
            }
        }
        // A node at the end of its streets may also slide along them, out of a lot's way.
        for (int n = 0; n < graph.nodeCount(); ++n) {
            if (!graph.used[static_cast<size_t>(n)]) continue;
            for (const bool alongX : {true, false}) {
                for (const double to : slidePlaces(graph, nodes, n, alongX, level)) {
                    const std::vector<Vec2> candidate = slid(nodes, n, alongX, to);
                    if (!withinLimits(graph, candidate, level, maxX)) continue;
                    const double o = lotOverlap(graph, candidate, level);
                    if (overlap - o > bestGain + 1e-9) {
                        bestGain = overlap - o;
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
    fitted.widen = false;
    for (int n = 0; n < graph.checkpointCount; ++n) {
        fitted.checkpoints.push_back(graph.used[static_cast<size_t>(n)] ? std::optional<Vec2>(nodes[static_cast<size_t>(n)])
                                                                         : std::nullopt);
    }
    for (int s = 0; s < graph.spotCount; ++s) fitted.approach.push_back(nodes[static_cast<size_t>(graph.approachNode(s))]);
    return fitted;
}

std::string writeStreetPlan(const StreetPlan& plan) {
    auto point = [](Vec2 p) { return "[" + formatNumber(p.x) + "," + formatNumber(p.z) + "]"; };
    std::string out = "{\n  \"level\": " + std::to_string(plan.level) + ",\n";
    if (!plan.widen) out += "  \"widen\": false,\n";
    out += "  \"checkpoints\": [\n";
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
