#include "Layout.h"

#include "LevelChecks.h"
#include "LevelJson.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace citygen {

namespace {

using Intervals = std::vector<std::pair<double, double>>;

// Merges intervals that overlap or lie closer than `gap`.
Intervals mergeIntervals(Intervals spans, double gap) {
    std::sort(spans.begin(), spans.end());
    Intervals out;
    for (const auto& s : spans) {
        if (!out.empty() && s.first <= out.back().second + gap) out.back().second = std::max(out.back().second, s.second);
        else out.push_back(s);
    }
    return out;
}

bool isAxis(Vec2 a, Vec2 b) { return a.x == b.x || a.z == b.z; }

}  // namespace

void addRoads(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes) {
    std::map<double, Intervals> rows, cols;  // by z, by x
    std::vector<Strip> diagonals;
    for (const auto& edge : graph.edges) {
        const Vec2 a = nodes[static_cast<size_t>(edge.u)], b = nodes[static_cast<size_t>(edge.v)];
        if (a.z == b.z) rows[a.z].emplace_back(std::min(a.x, b.x), std::max(a.x, b.x));
        else if (a.x == b.x) cols[a.x].emplace_back(std::min(a.z, b.z), std::max(a.z, b.z));
        else diagonals.push_back({a, b, kRoadWidth});
    }
    const double h = kRoadWidth / 2, gap = 3.5;
    for (const auto& [z, spans] : rows) {
        for (const auto& [lo, hi] : mergeIntervals(spans, gap)) layout.roads.push_back({{lo - h, z}, {hi + h, z}, kRoadWidth});
    }
    for (const auto& [x, spans] : cols) {
        for (const auto& [lo, hi] : mergeIntervals(spans, gap)) layout.roads.push_back({{x, lo - h}, {x, hi + h}, kRoadWidth});
    }
    layout.roads.insert(layout.roads.end(), diagonals.begin(), diagonals.end());
}

void addCheckpoints(LevelLayout& layout, const StreetGraph& graph, const std::vector<Vec2>& nodes) {
    std::vector<Vec2> taken;
    for (int n = 0; n < graph.nodeCount(); ++n) {
        if (graph.used[static_cast<size_t>(n)]) taken.push_back(nodes[static_cast<size_t>(n)]);
    }
    for (int n = 0; n < graph.checkpointCount; ++n) {
        if (graph.used[static_cast<size_t>(n)]) {
            layout.checkpoints.push_back(nodes[static_cast<size_t>(n)]);
            continue;
        }
        // An unused checkpoint goes to the place on a street centre line farthest from every other point.
        Vec2 best{};
        double bestGap = -1;
        for (const auto& road : layout.roads) {
            if (!isAxis(road.a, road.b)) continue;
            const double len = distance(road.a, road.b) - kRoadWidth;
            for (double t = 0; t <= len; t += 0.5) {
                const Vec2 p{roundTo3(road.a.x + (road.b.x - road.a.x) * ((kRoadWidth / 2 + t) / (len + kRoadWidth))),
                             roundTo3(road.a.z + (road.b.z - road.a.z) * ((kRoadWidth / 2 + t) / (len + kRoadWidth)))};
                double gap = 1e300;
                for (const Vec2 q : taken) gap = std::min(gap, distance(p, q));
                if (gap > bestGap) {
                    bestGap = gap;
                    best = p;
                }
            }
        }
        taken.push_back(best);
        layout.checkpoints.push_back(best);
    }
}

namespace {

Vec2 rounded(Vec2 p) { return {roundTo3(p.x), roundTo3(p.z)}; }

}  // namespace

void addRoadSidewalks(LevelLayout& layout) {
    const double off = kRoadWidth / 2 + kSidewalkWidth / 2;
    for (const auto& road : layout.roads) {
        const Vec2 d = road.b - road.a;
        const double len = length(d);
        if (len == 0) continue;
        // Both sides of every street, avenues included.
        const Vec2 n{-d.z / len * off, d.x / len * off};
        for (const Vec2 side : {n, n * -1.0}) {
            layout.sidewalks.push_back({rounded(road.a + side), rounded(road.b + side), kSidewalkWidth});
        }
    }
}

namespace {

bool boxIsFree(const Box& box, const LevelLayout& layout, double margin) {
    for (const auto* list : {&layout.roads, &layout.lanes, &layout.sidewalks}) {
        for (const auto& strip : *list) {
            if (stripOverlapsBox(strip, box, margin)) return false;
        }
    }
    for (const auto& lot : layout.lots) {
        if (boxesOverlap(lot.box, box, 2 * margin)) return false;
    }
    return true;
}

Box roundedBox(Box b) { return {rounded(b.min), rounded(b.max)}; }

}  // namespace

void addScenery(LevelLayout& layout, const Box& area, Rng& rng) {
    // Ground: the play area, across as far as streets may reach beyond it (where the near zoom looks when panned to
    // a side), and everything laid out so far, with a border.
    Box ground{{area.min.x - kAreaMargin, area.min.z}, {area.max.x + kAreaMargin, area.max.z}};
    for (const auto* list : {&layout.roads, &layout.lanes, &layout.sidewalks}) {
        for (const auto& strip : *list) {
            for (const Vec2 p : {strip.a, strip.b}) {
                ground.min = {std::min(ground.min.x, p.x), std::min(ground.min.z, p.z)};
                ground.max = {std::max(ground.max.x, p.x), std::max(ground.max.z, p.z)};
            }
        }
    }
    const double border = 3.0;
    layout.ground = roundedBox({{std::floor(ground.min.x - border), std::floor(ground.min.z - border)},
                                {std::ceil(ground.max.x + border), std::ceil(ground.max.z + border)}});
    // The border ends short of halfway to the next level, so that open water always lies between two levels.
    if (layout.level > 0) {
        const double halfway = (cameraPlayArea(layout.level - 1).max.x + area.min.x) / 2;
        layout.ground.min.x = std::max(layout.ground.min.x, std::min(std::ceil(halfway + kLevelGap / 2), std::floor(ground.min.x)));
    }
    if (layout.level < 2) {
        const double halfway = (area.max.x + cameraPlayArea(layout.level + 1).min.x) / 2;
        layout.ground.max.x = std::min(layout.ground.max.x, std::max(std::floor(halfway - kLevelGap / 2), std::ceil(ground.max.x)));
    }

    // Building lots: scan the ground and put a lot of the level's kind wherever it fits.
    struct Kind {
        const char* name;
        double minSide, maxSide, minHeight, maxHeight;
    };
    // Towers stay low enough for the fog over a locked level to cover them under the nearest camera.
    static const Kind kinds[3] = {{"house", 2.2, 3.6, 1.6, 3.2}, {"block", 3.0, 6.0, 4.0, 9.0}, {"tower", 3.5, 6.5, 10.0, 22.0}};
    const Kind& kind = kinds[std::clamp(layout.level, 0, 2)];
    const Box& g = layout.ground;
    for (double z = g.min.z + 0.5; z + kind.minSide < g.max.z - 0.5; z += 0.5) {
        for (double x = g.min.x + 0.5; x + kind.minSide < g.max.x - 0.5; x += 0.5) {
            const double w = kind.minSide + (kind.maxSide - kind.minSide) * rng.unit();
            const double d = kind.minSide + (kind.maxSide - kind.minSide) * rng.unit();
            const double height = kind.minHeight + (kind.maxHeight - kind.minHeight) * rng.unit();
            for (double shrink : {1.0, 0.75, 0.0}) {
                const double sw = std::max(kind.minSide, w * shrink), sd = std::max(kind.minSide, d * shrink);
                const Box box = roundedBox({{x, z}, {x + sw, z + sd}});
                if (box.max.x > g.max.x - 0.5 || box.max.z > g.max.z - 0.5) continue;
                if (boxIsFree(box, layout, 0.3)) {
                    layout.lots.push_back({box, kind.name, roundTo3(height)});
                    break;
                }
            }
        }
    }

    // Trees in what is left, sparse and jittered.
    for (double z = g.min.z + 1.0; z < g.max.z - 1.0; z += 1.7) {
        for (double x = g.min.x + 1.0; x < g.max.x - 1.0; x += 1.7) {
            const Vec2 p{roundTo3(x + rng.range(-0.5, 0.5)), roundTo3(z + rng.range(-0.5, 0.5))};
            if (rng.below(100) >= 55) continue;
            if (boxIsFree({{p.x - 0.6, p.z - 0.6}, {p.x + 0.6, p.z + 0.6}}, layout, 0.1)) layout.trees.push_back(p);
        }
    }

    // Props: a bench and a hydrant at each parking lot's back walk; lamps evenly along the road sidewalks,
    // wherever the post stands clear of roads and lots and hides no road from the camera.
    const size_t lotWalks = layout.spots.size();
    std::vector<Vec2> lamps;
    for (size_t i = 0; i < layout.sidewalks.size(); ++i) {
        const Strip& walk = layout.sidewalks[i];
        const double len = distance(walk.a, walk.b);
        if (len == 0) continue;
        const Vec2 u = (walk.b - walk.a) * (1.0 / len);
        if (i < lotWalks) {
            layout.props.push_back({rounded(walk.a + u * 1.0), "bench"});
            layout.props.push_back({rounded(walk.b - u * 1.0), "hydrant"});
            continue;
        }
        for (double t = kLampPitch / 2; t < len; t += kLampPitch) {
            const Vec2 p = rounded(walk.a + u * t);
            const bool crowded = std::any_of(lamps.begin(), lamps.end(), [&](Vec2 q) { return distance(p, q) < kLampPitch / 2; });
            if (crowded || !lampStandsClear(layout, p)) continue;
            lamps.push_back(p);
            layout.props.push_back({p, "lamp"});
        }
    }
}

}  // namespace citygen
