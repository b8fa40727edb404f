/*
 * Turns a level's trips into a graph, labels its edges as running along a row, along a column or
 * diagonally, and then gives the rows and columns integer grid slots. The row and column classes
 * from the labelling are the indices into the slot lists of the placement, so the three steps must
 * run in that order on the same graph. Both searches change a solution at random and keep the
 * result when it is no worse. They draw from the caller's generator, so adding, removing or moving
 * a draw changes the layouts a seed gives.
 */
#include "GridSearch.h"

#include <algorithm>
#include <map>
#include <set>

namespace citygen {

// Each trip runs from one approach node through its checkpoints to another, so its checkpoint list
// must not be empty. With 5 checkpoints, a trip from spot 0 through 2 and 3 to spot 1 adds the
// pairs 5-1, 1-2 and 2-6.
StreetGraph buildStreetGraph(const LevelRoutes& routes) {
    StreetGraph graph;
    graph.checkpointCount = routes.checkpointCount;
    graph.spotCount = routes.spotCount;
    graph.used.assign(static_cast<size_t>(graph.nodeCount()), false);
    std::set<std::pair<int, int>> seen;
    auto add = [&](int u, int v) {
        graph.used[static_cast<size_t>(u)] = true;
        graph.used[static_cast<size_t>(v)] = true;
        // A repeated point still counts as used but needs no street.
        if (u == v) return;
        // Ordering the ends makes 2-4 and 4-2 the same key. The pair refers to u and v themselves,
        // which last until the lambda returns.
        const auto key = std::minmax(u, v);
        if (seen.insert(key).second) graph.edges.push_back({key.first, key.second});
    };
    for (const auto& trip : allTrips(routes)) {
        const auto& cps = trip.checkpoints;
        add(graph.approachNode(trip.from), cps.front() - 1);
        for (size_t i = 0; i + 1 < cps.size(); ++i) add(cps[i] - 1, cps[i + 1] - 1);
        add(cps.back() - 1, graph.approachNode(trip.to));
    }
    return graph;
}

namespace {

// Disjoint classes with explicit member lists (small graphs: merging moves members).
class Classes {
public:
    // Each node starts alone in the class that bears its own number.
    explicit Classes(int n) : of_(static_cast<size_t>(n)), members_(static_cast<size_t>(n)) {
        for (int i = 0; i < n; ++i) {
            of_[static_cast<size_t>(i)] = i;
            members_[static_cast<size_t>(i)] = {i};
        }
    }
    int of(int node) const { return of_[static_cast<size_t>(node)]; }
    const std::vector<int>& members(int cls) const { return members_[static_cast<size_t>(cls)]; }
    // Takes class numbers, not nodes. The larger class survives, which may be b, so callers must
    // look the class up again with of() afterwards. The emptied number is never used again, which
    // leaves gaps in the numbering.
    void merge(int a, int b) {
        if (a == b) return;
        if (members(a).size() < members(b).size()) std::swap(a, b);
        for (int node : members_[static_cast<size_t>(b)]) {
            of_[static_cast<size_t>(node)] = a;
            members_[static_cast<size_t>(a)].push_back(node);
        }
        members_[static_cast<size_t>(b)].clear();
    }

private:
    std::vector<int> of_;
    std::vector<std::vector<int>> members_;
};

// True when merging classes a and b of `merging` puts no two nodes into one class of `other` as well.
bool canMerge(const Classes& merging, const Classes& other, int a, int b, std::vector<int>& stamp, int& generation) {
    if (a == b) return true;
    // A new generation voids all old stamps at once, which saves clearing the vector on each call.
    // Stamps start at 0 and the first generation is 1, so a fresh stamp never matches.
    ++generation;
    for (int node : merging.members(a)) stamp[static_cast<size_t>(other.of(node))] = generation;
    // If node 1 in row a and node 2 in row b share a column, joining the rows would put both on
    // one crossing. Only pairs across a and b need the test, since nodes within one class already
    // differ in the other.
    for (int node : merging.members(b)) {
        if (stamp[static_cast<size_t>(other.of(node))] == generation) return false;
    }
    return true;
}

// A Fisher-Yates shuffle on the tool's own generator; the order std::shuffle gives may differ
// between standard libraries.
template <typename T>
void shuffle(std::vector<T>& items, Rng& rng) {
    for (size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    }
}

// Renumbers classes 0.. in order of their lowest node.
std::vector<int> compactIds(const Classes& classes, int n, int& count) {
    std::map<int, int> ids;
    std::vector<int> out(static_cast<size_t>(n));
    for (int node = 0; node < n; ++node) {
        // The size is read before the insertion, so a new class gets the next free number and a
        // known one keeps its own. Classes 4, 4, 2 become 0, 0, 1 with a count of 2.
        auto [it, fresh] = ids.emplace(classes.of(node), static_cast<int>(ids.size()));
        out[static_cast<size_t>(node)] = it->second;
    }
    count = static_cast<int>(ids.size());
    return out;
}

// Applies the kept labels, then labels the other edges greedily in random order.
Labelling greedyLabelling(const StreetGraph& graph, const std::vector<Axis>& kept, const std::vector<bool>& keep,
                          Rng& rng) {
    const int n = graph.nodeCount();
    Classes rows(n), cols(n);
    std::vector<int> stamp(static_cast<size_t>(n), 0);
    int generation = 0;
    Labelling out;
    out.axes.assign(graph.edges.size(), Axis::Diagonal);
    std::vector<int> order;
    for (size_t e = 0; e < graph.edges.size(); ++e) {
        const auto& edge = graph.edges[e];
        // Edges that were diagonal are tried again in each pass, since a dropped label elsewhere
        // may have made room for them.
        if (!keep[e] || kept[e] == Axis::Diagonal) {
            order.push_back(static_cast<int>(e));
        } else if (kept[e] == Axis::Horizontal) {
            // Kept labels merge without canMerge. They are part of a labelling that already passed
            // it, so each class built here lies within an earlier one and can't bring a new clash.
            rows.merge(rows.of(edge.u), rows.of(edge.v));
            out.axes[e] = Axis::Horizontal;
        } else {
            cols.merge(cols.of(edge.u), cols.of(edge.v));
            out.axes[e] = Axis::Vertical;
        }
    }
    shuffle(order, rng);
    for (int e : order) {
        const auto& edge = graph.edges[static_cast<size_t>(e)];
        // A random first choice keeps the labelling from favouring rows over columns.
        const bool rowFirst = rng.below(2) == 0;
        for (int attempt = 0; attempt < 2; ++attempt) {
            // The second attempt takes the other direction. When both fail, the edge keeps the
            // Diagonal it was filled with.
            const bool asRow = (attempt == 0) == rowFirst;
            Classes& merging = asRow ? rows : cols;
            const Classes& other = asRow ? cols : rows;
            const int a = merging.of(edge.u), b = merging.of(edge.v);
            if (canMerge(merging, other, a, b, stamp, generation)) {
                merging.merge(a, b);
                out.axes[static_cast<size_t>(e)] = asRow ? Axis::Horizontal : Axis::Vertical;
                break;
            }
        }
    }
    out.row = compactIds(rows, n, out.rowCount);
    out.col = compactIds(cols, n, out.colCount);
    out.diagonals = static_cast<int>(std::count(out.axes.begin(), out.axes.end(), Axis::Diagonal));
    return out;
}

}  // namespace

Labelling searchLabelling(const StreetGraph& graph, Rng& rng, int rounds) {
    const size_t m = graph.edges.size();
    std::vector<bool> keepNone(m, false);
    // With nothing kept, the axes passed in are mere filler and each edge is labelled afresh.
    Labelling best = greedyLabelling(graph, std::vector<Axis>(m, Axis::Diagonal), keepNone, rng);
    for (int round = 0; round < rounds; ++round) {
        std::vector<bool> keep(m, true);
        // Drops one to four labels, or fewer when the same edge is drawn twice. The draw below m
        // needs a graph with at least one edge.
        const int drops = 1 + rng.below(4);
        for (int d = 0; d < drops; ++d) keep[static_cast<size_t>(rng.below(static_cast<int>(m)))] = false;
        Labelling candidate = greedyLabelling(graph, best.axes, keep, rng);
        // Taking equal results too lets the search wander between labellings of the same quality
        // and not stick at the first one.
        if (candidate.diagonals <= best.diagonals) best = std::move(candidate);
    }
    return best;
}

namespace {

// Integer cost of a slot assignment: cell clashes dominate, then diagonal edges, then edge lengths.
class SlotCost {
public:
    // Keeps references to the graph and the labelling, so both must outlive this object. Unused
    // nodes are left out, so they can't cause clashes or stretch the rim.
    SlotCost(const StreetGraph& graph, const Labelling& labelling, int width, int depth)
        : graph_(graph), labelling_(labelling), width_(width), depth_(depth),
          cells_(static_cast<size_t>(width * depth), 0) {
        for (int node = 0; node < graph.nodeCount(); ++node) {
            if (graph.used[static_cast<size_t>(node)]) nodes_.push_back(node);
        }
    }

    long long operator()(const std::vector<int>& rowSlot, const std::vector<int>& colSlot) {
        long long cost = 0;
        std::fill(cells_.begin(), cells_.end(), 0);
        for (int node : nodes_) {
            // Row slots stay below the depth, so each column and row pair has its own cell: with
            // depth 10, column 3 and row 4 give 34.
            const int cell = colSlot[static_cast<size_t>(labelling_.col[static_cast<size_t>(node)])] * depth_ +
                             rowSlot[static_cast<size_t>(labelling_.row[static_cast<size_t>(node)])];
            // The first node in a cell is free and each further one costs a million, so three in
            // one cell cost two million.
            if (cells_[static_cast<size_t>(cell)]++ > 0) cost += 1000000;
        }
        // Approach points on the rim of the used grid, so that their parking lots can face outwards.
        int minX = width_, maxX = -1, minZ = depth_, maxZ = -1;
        for (int node : nodes_) {
            const int x = colSlot[static_cast<size_t>(labelling_.col[static_cast<size_t>(node)])];
            const int z = rowSlot[static_cast<size_t>(labelling_.row[static_cast<size_t>(node)])];
            minX = std::min(minX, x), maxX = std::max(maxX, x), minZ = std::min(minZ, z), maxZ = std::max(maxZ, z);
        }
        for (int spot = 0; spot < graph_.spotCount; ++spot) {
            const int node = graph_.approachNode(spot);
            const int x = colSlot[static_cast<size_t>(labelling_.col[static_cast<size_t>(node)])];
            const int z = rowSlot[static_cast<size_t>(labelling_.row[static_cast<size_t>(node)])];
            // Counts the slots to the nearest side of the used rectangle. A spot 2 slots from the
            // left and 1 from the top pays 400, and one on the rim pays nothing.
            cost += 400 * std::min({x - minX, maxX - x, z - minZ, maxZ - z});
            // Room between neighbouring parking lots.
            for (int other = 0; other < spot; ++other) {
                const int o = graph_.approachNode(other);
                const int ox = colSlot[static_cast<size_t>(labelling_.col[static_cast<size_t>(o)])];
                const int oz = rowSlot[static_cast<size_t>(labelling_.row[static_cast<size_t>(o)])];
                // The larger of the two offsets is the distance, so diagonal neighbours count as 1
                // apart. Distances 0, 1 and 2 cost 900, 600 and 300; from 3 on it is free.
                cost += 300 * std::max(0, 3 - std::max(std::abs(x - ox), std::abs(z - oz)));
            }
        }
        for (size_t e = 0; e < graph_.edges.size(); ++e) {
            const auto& edge = graph_.edges[e];
            const int dx = std::abs(colSlot[static_cast<size_t>(labelling_.col[static_cast<size_t>(edge.u)])] -
                                    colSlot[static_cast<size_t>(labelling_.col[static_cast<size_t>(edge.v)])]);
            const int dz = std::abs(rowSlot[static_cast<size_t>(labelling_.row[static_cast<size_t>(edge.u)])] -
                                    rowSlot[static_cast<size_t>(labelling_.row[static_cast<size_t>(edge.v)])]);
            cost += 10 * (dx + dz);
            // Judged by position, not by label: a diagonal edge whose ends happen to line up pays
            // only for its length. With dx 3 and dz 2 the edge costs 50 + 400 + 30 = 480.
            if (dx > 0 && dz > 0) cost += 400 + 10 * std::max(dx, dz);
        }
        return cost;
    }

private:
    const StreetGraph& graph_;
    const Labelling& labelling_;
    int width_, depth_;
    // Occupancy counts, kept between calls to save an allocation and cleared at the start of each.
    std::vector<int> cells_;
    std::vector<int> nodes_;
};

// Maps the slots of active classes onto 0..count-1 in order; inactive classes get -1.
std::vector<int> compactSlots(const std::vector<int>& slots, const std::vector<bool>& active, int& count) {
    std::vector<int> used;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (active[i]) used.push_back(slots[i]);
    }
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    count = static_cast<int>(used.size());
    std::vector<int> out;
    for (size_t i = 0; i < slots.size(); ++i) {
        // The rank among the distinct used slots closes gaps but keeps the order, and equal slots
        // stay equal. Slots 7, 2, 7, 4 with the last inactive become 1, 0, 1, -1 with a count of
        // 2.
        out.push_back(active[i] ? static_cast<int>(std::lower_bound(used.begin(), used.end(), slots[i]) - used.begin())
                                : -1);
    }
    return out;
}

}  // namespace

// Needs at least one restart, or the returned slot lists stay empty. Clashes are only priced, not
// forbidden, so a search that is too short or a grid that is too small can still return two nodes
// in one cell.
GridSlots placeOnGrid(const StreetGraph& graph, const Labelling& labelling, int width, int depth, Rng& rng,
                      int restarts, int rounds) {
    SlotCost cost(graph, labelling, width, depth);
    const int nr = labelling.rowCount, nc = labelling.colCount;
    std::vector<int> bestRows, bestCols;
    long long bestCost = -1;
    for (int restart = 0; restart < restarts; ++restart) {
        std::vector<int> rows(static_cast<size_t>(nr)), cols(static_cast<size_t>(nc));
        for (auto& s : rows) s = rng.below(depth);
        for (auto& s : cols) s = rng.below(width);
        long long current = cost(rows, cols);
        for (int round = 0; round < rounds; ++round) {
            // Choosing the list in proportion to its size gives each row and column the same
            // chance of being moved.
            const bool onRows = rng.below(nr + nc) < nr;
            auto& slots = onRows ? rows : cols;
            const int limit = onRows ? depth : width;
            const int i = rng.below(static_cast<int>(slots.size()));
            // 0 draws a fresh slot, 1 shifts by one slot, and 2 swaps two slots. A list with a
            // single entry has no partner, so there a 2 becomes a shift.
            const int move = rng.below(3);
            if (move == 2 && slots.size() > 1) {
                const int j = rng.below(static_cast<int>(slots.size()));
                std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(j)]);
                const long long next = cost(rows, cols);
                if (next <= current) current = next;
                else std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(j)]);
                continue;
            }
            const int old = slots[static_cast<size_t>(i)];
            int now = move == 0 ? rng.below(limit) : old + (rng.below(2) == 0 ? -1 : 1);
            // Leaves before the slots change, so they stay within the grid that the cell index
            // relies on, and a move without effect costs no evaluation.
            if (now < 0 || now >= limit || now == old) continue;
            slots[static_cast<size_t>(i)] = now;
            const long long next = cost(rows, cols);
            // Moves of equal cost are kept as well, which carries the search across flat
            // stretches.
            if (next <= current) current = next;
            else slots[static_cast<size_t>(i)] = old;
        }
        if (bestCost < 0 || current < bestCost) {
            bestCost = current;
            bestRows = rows;
            bestCols = cols;
        }
    }
    // A class that holds no used node would otherwise claim a slot and leave an empty row or
    // column in the grid.
    std::vector<bool> activeRows(static_cast<size_t>(nr), false), activeCols(static_cast<size_t>(nc), false);
    for (int node = 0; node < graph.nodeCount(); ++node) {
        if (!graph.used[static_cast<size_t>(node)]) continue;
        activeRows[static_cast<size_t>(labelling.row[static_cast<size_t>(node)])] = true;
        activeCols[static_cast<size_t>(labelling.col[static_cast<size_t>(node)])] = true;
    }
    GridSlots out;
    out.rowSlot = compactSlots(bestRows, activeRows, out.depth);
    out.colSlot = compactSlots(bestCols, activeCols, out.width);
    return out;
}

}  // namespace citygen
