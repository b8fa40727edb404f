// The street-grid search: which consecutive route points share a street row or column, and where rows and columns go.
#pragma once

#include "RouteTable.h"
#include "Rng.h"

#include <cstdint>
#include <vector>

namespace citygen {

// An undirected pair of route points that some trip drives between.
struct GraphEdge {
    int u = 0;
    int v = 0;
};

// The route points of a level as graph nodes: checkpoint n is node n-1, the approach point of spot s is node
// checkpointCount + s. Edges are the distinct consecutive pairs of all trips, approach legs included.
struct StreetGraph {
    int checkpointCount = 0;
    int spotCount = 0;
    std::vector<bool> used;  // per node: on some trip
    std::vector<GraphEdge> edges;

    int nodeCount() const { return checkpointCount + spotCount; }
    int approachNode(int spot) const { return checkpointCount + spot; }
    bool isApproach(int node) const { return node >= checkpointCount; }
};

// Builds the graph of a level's trips.
StreetGraph buildStreetGraph(const LevelRoutes& routes);

// How an edge runs: along a street row (same z), a street column (same x), or neither.
enum class Axis : std::uint8_t { Horizontal, Vertical, Diagonal };

// A labelling of the edges with the street rows and columns it implies; no two nodes share both a row and a column.
struct Labelling {
    std::vector<Axis> axes;  // per edge
    std::vector<int> row;    // per node: street row class
    std::vector<int> col;    // per node: street column class
    int rowCount = 0;
    int colCount = 0;
    int diagonals = 0;
};

// Randomised greedy labelling improved by local search (drop a few labels, relabel greedily, keep if no worse).
Labelling searchLabelling(const StreetGraph& graph, Rng& rng, int rounds);

// Integer grid positions of the street rows (z slots) and columns (x slots), compacted to the slots in use.
struct GridSlots {
    std::vector<int> rowSlot;  // per row class
    std::vector<int> colSlot;  // per column class
    int width = 0;             // x slots in use
    int depth = 0;             // z slots in use
};

// Places rows and columns on a width x depth slot grid: no two used nodes in one cell, short edges, and diagonal
// edges aligned by chance where possible. Local search with restarts; integer costs keep it portable.
GridSlots placeOnGrid(const StreetGraph& graph, const Labelling& labelling, int width, int depth, Rng& rng,
                      int restarts, int rounds);

}  // namespace citygen
