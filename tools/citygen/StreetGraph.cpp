/*
 * Collapses the driven trips of a level into one undirected graph. Each trip is walked from its
 * start's approach node through its checkpoints to its end's approach node, and a pair met again,
 * in either direction, adds no second edge. The cars standing at each spot are collected on the
 * same walk.
 */
#include "StreetGraph.h"

#include <algorithm>
#include <set>

namespace citygen {

StreetGraph buildStreetGraph(const LevelRoutes& routes) {
    StreetGraph graph;
    graph.checkpointCount = routes.checkpointCount;
    graph.spotCount = routes.spotCount;
    graph.used.assign(static_cast<size_t>(graph.nodeCount()), false);
    graph.parkers.assign(static_cast<size_t>(graph.spotCount), {});
    std::set<std::pair<int, int>> parked;  // (spot, car)
    std::set<std::pair<int, int>> seen;
    auto add = [&](int u, int v) {
        graph.used[static_cast<size_t>(u)] = true;
        graph.used[static_cast<size_t>(v)] = true;
        // A repeated point makes no edge, but its node is already marked as used.
        if (u == v) return;
        const auto key = std::minmax(u, v);
        if (seen.insert(key).second) graph.edges.push_back({key.first, key.second});
    };
    for (const auto& trip : drivenTrips(routes)) {
        const auto& cps = trip.checkpoints;
        add(graph.approachNode(trip.from), cps.front() - 1);
        for (size_t i = 0; i + 1 < cps.size(); ++i) add(cps[i] - 1, cps[i + 1] - 1);
        add(cps.back() - 1, graph.approachNode(trip.to));
        parked.insert({trip.from, trip.k});
        parked.insert({trip.to, trip.k});
    }
    // The set is sorted and free of duplicates, so each spot lists its cars once, in ascending
    // order.
    for (const auto& [spot, k] : parked) graph.parkers[static_cast<size_t>(spot)].push_back(k);
    return graph;
}

}  // namespace citygen
