// The level generator: from a level's route table and a seed to the level file, deterministically.
#pragma once

#include "LevelLayout.h"
#include "RouteTable.h"
#include "StreetPlan.h"

#include <cstdint>
#include <string>

namespace citygen {

// The seed citygen uses when none is given.
inline constexpr std::uint32_t kDefaultSeed = 12345;

// Lays out one level around its street plan: roads, parking spots, scenery. The same input gives the same layout.
LevelLayout generateLevel(const LevelRoutes& routes, const StreetPlan& plan, std::uint32_t seed);

// The level file text of generateLevel (what citygen writes to assets/levels/levelN.json).
std::string generateLevelJson(const LevelRoutes& routes, const StreetPlan& plan, std::uint32_t seed);

}  // namespace citygen
