/*
 * Turns the route JSON into per-level tables and expands them into the trips that cars make.
 * Loading opens the file and parses one level at a time, and the counts of cars, spots and
 * checkpoints are derived from the largest index met rather than read from the data. The trip
 * expansion relies on what parsing has checked: one non-empty list per group in each row, with the
 * lower spot first.
 */
#include "RouteTable.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace citygen {

// Returns the first range that holds k, both ends included; a k in no range falls back to group 0.
int LevelRoutes::groupOf(int k) const {
    for (size_t g = 0; g < groups.size(); ++g) {
        if (k >= groups[g].first && k <= groups[g].second) return static_cast<int>(g);
    }
    return 0;
}

namespace {

LevelRoutes parseLevel(int level, const nlohmann::json& groupsDoc, const nlohmann::json& rows) {
    LevelRoutes out;
    out.level = level;
    for (const auto& range : groupsDoc) {
        out.groups.emplace_back(range.at(0).get<int>(), range.at(1).get<int>());
        // Ranges include their end, so a last range of 6 to 9 gives 10 cars.
        out.carCount = std::max(out.carCount, out.groups.back().second + 1);
    }
    for (const auto& row : rows) {
        RoutePair pair;
        pair.a = row.at("a").get<int>();
        pair.b = row.at("b").get<int>();
        if (pair.a >= pair.b) throw std::runtime_error("route row with a >= b");
        for (const auto& list : row.at("lists")) {
            if (list.is_null()) {
                if (pair.lists.empty()) throw std::runtime_error("first group list is null");
                pair.lists.push_back(pair.lists.front());
            } else {
                pair.lists.push_back(list.get<std::vector<int>>());
            }
        }
        if (pair.lists.size() != out.groups.size()) throw std::runtime_error("row list count differs from group count");
        for (const auto& list : pair.lists) {
            // buildStreetGraph takes front() and back() of each driven list, so an empty one must
            // not get through.
            if (list.empty()) throw std::runtime_error("empty checkpoint list");
            for (int n : list) {
                if (n < 1) throw std::runtime_error("checkpoint number below 1");
                out.checkpointCount = std::max(out.checkpointCount, n);
            }
        }
        out.spotCount = std::max(out.spotCount, pair.b + 1);
        out.pairs.push_back(std::move(pair));
    }
    return out;
}

}  // namespace

RouteTable parseRouteTable(const nlohmann::json& doc) {
    RouteTable table;
    const auto& levels = doc.at("levels");
    const auto& groups = doc.at("groups");
    for (int level = 0; level < 3; ++level) {
        const std::string key = std::to_string(level);
        table.levels.push_back(parseLevel(level, groups.at(key), levels.at(key)));
    }
    return table;
}

RouteTable loadRouteTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read route table " + path);
    return parseRouteTable(nlohmann::json::parse(in));
}

namespace {

// True when car k drives from spot `from` to spot `to`: (from + 1..4) mod 5 never gives from mod 5.
bool isDriven(int from, int to, int k) {
    // For example, a car at spot 7 never drives to spot 2, since 7 mod 5 is 2.
    if (to >= kDestinationSpots || to == from % kDestinationSpots) return false;
    return from < kDestinationSpots || from == k;
}

}  // namespace

std::vector<Trip> drivenTrips(const LevelRoutes& routes) {
    std::vector<Trip> trips;
    for (const auto& pair : routes.pairs) {
        for (int k = 0; k < routes.carCount; ++k) {
            const auto& list = pair.lists[static_cast<size_t>(routes.groupOf(k))];
            if (isDriven(pair.a, pair.b, k)) trips.push_back({pair.a, pair.b, k, list});
            // Lists are stored from a to b, so the way back reads them reversed: 3, 8, 4 becomes
            // 4, 8, 3.
            if (isDriven(pair.b, pair.a, k)) trips.push_back({pair.b, pair.a, k, std::vector<int>(list.rbegin(), list.rend())});
        }
    }
    return trips;
}

}  // namespace citygen
