// The content of one level file (assets/levels/levelN.json) in memory, and its reader.
#pragma once

#include "Geometry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace citygen {

// One parking spot: per car k a parking point, an approach point and a door point; 1..3 walking paths.
struct SpotLayout {
    std::vector<Vec2> parking;
    std::vector<Vec2> approach;
    std::vector<std::vector<Vec2>> paths;
    std::vector<Vec2> doors;
};

// A building lot; kind is "house", "block" or "tower".
struct BuildingLot {
    Box box;
    std::string kind;
    double height = 0;
};

// A small street prop; kind is "lamp", "bench" or "hydrant".
struct Prop {
    Vec2 at;
    std::string kind;
};

// Everything a level file holds. All points lie on the ground (y = 0), so they are kept as (x, z).
struct LevelLayout {
    int level = 0;
    std::uint32_t seed = 0;
    std::vector<Vec2> checkpoints;  // element i is checkpoint i + 1
    std::vector<SpotLayout> spots;
    Box ground;
    std::vector<Strip> roads;
    std::vector<Strip> lanes;
    std::vector<Strip> sidewalks;
    // The paint: zebra crossings (a strip from kerb to kerb), stop lines, dashed centre lines, parking bays.
    std::vector<Strip> crossings;
    std::vector<Strip> stopLines;
    std::vector<Strip> centreLines;
    std::vector<Strip> bays;
    std::vector<BuildingLot> lots;
    std::vector<Vec2> trees;
    std::vector<Prop> props;
};

// Reads a parsed level file; throws nlohmann::json exceptions on missing keys or wrong types.
LevelLayout layoutFromJson(const nlohmann::json& doc);

}  // namespace citygen
