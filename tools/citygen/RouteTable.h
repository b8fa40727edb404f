// The route table as the generator and the checks read it from assets/levels/routes.json.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace citygen {

// One row of the table: the checkpoint list of each car group for the trip from spot a to spot b (a < b).
struct RoutePair {
    int a = 0;
    int b = 0;
    std::vector<std::vector<int>> lists;  // one per group; a null list is replaced by the first group's list
};

// The routes of one city level.
struct LevelRoutes {
    int level = 0;
    int spotCount = 0;        // spots 0..spotCount-1 appear in the table
    int carCount = 0;         // cars k 0..carCount-1
    int checkpointCount = 0;  // the highest checkpoint number used
    std::vector<std::pair<int, int>> groups;  // inclusive ranges of k, one per group
    std::vector<RoutePair> pairs;

    // The group index of car k.
    int groupOf(int k) const;
};

// All three levels, indexed by level number.
struct RouteTable {
    std::vector<LevelRoutes> levels;
};

// Reads the table from its JSON form; throws std::runtime_error on a malformed table.
RouteTable parseRouteTable(const nlohmann::json& doc);

// Reads and parses the file at path; throws std::runtime_error when it cannot be read.
RouteTable loadRouteTable(const std::string& path);

// One trip of the table in the driving direction: car k from spot `from` to spot `to` via `checkpoints`.
struct Trip {
    int from = 0;
    int to = 0;
    int k = 0;
    std::vector<int> checkpoints;
};

// The spots that trips go to: the game sends a car parked at spot p to spot (p + 1..4) mod 5.
inline constexpr int kDestinationSpots = 5;

// Every trip that the game drives: car k starts at spot k, so spots from kDestinationSpots up are only left,
// once, by their own car; between the destination spots every car drives both ways.
std::vector<Trip> drivenTrips(const LevelRoutes& routes);

}  // namespace citygen
