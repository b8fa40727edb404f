// The route points of a level as a graph: which consecutive points some trip drives between.
#pragma once

#include "RouteTable.h"

#include <algorithm>
#include <vector>

namespace citygen {

// An undirected pair of route points that some trip drives between.
struct GraphEdge {
    int u = 0;
    int v = 0;
};

// Checkpoint n is node n-1, the approach point of spot s is node checkpointCount + s. Edges are the distinct
// consecutive pairs of all driven trips, approach legs included.
struct StreetGraph {
    int checkpointCount = 0;
    int spotCount = 0;
    std::vector<bool> used;  // per node: on some driven trip
    std::vector<GraphEdge> edges;
    std::vector<std::vector<int>> parkers;  // per spot: the cars k that stand there at the start or end of a trip


    int nodeCount() const { return checkpointCount + spotCount; }
    int approachNode(int spot) const { return checkpointCount + spot; }
    bool isApproach(int node) const { return node >= checkpointCount; }
    // The bays a spot's parking lot needs: one per car that stands there, and at least one.
    int bayCount(int spot) const { return std::max(1, static_cast<int>(parkers[static_cast<size_t>(spot)].size())); }
};

// Builds the graph of a level's driven trips.
StreetGraph buildStreetGraph(const LevelRoutes& routes);

}  // namespace citygen
