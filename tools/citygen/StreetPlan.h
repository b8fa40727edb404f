// The street plan of a level: where its driven checkpoints and approach points stand on the street lattice.
#pragma once

#include "Geometry.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace citygen {

// Positions in the plan's own frame (x, z); the generator moves the plan to where its level lies.
struct StreetPlan {
    int level = 0;
    std::vector<std::optional<Vec2>> checkpoints;  // element i is checkpoint i + 1; empty where no trip drives it
    std::vector<Vec2> approach;                    // per spot
    bool widen = true;  // false for a plan already widened (and fitted to its lots), to be placed as it stands
};

// Reads a plan from its JSON form; throws std::runtime_error on a malformed plan.
StreetPlan parseStreetPlan(const nlohmann::json& doc);

// Reads and parses the file at path; throws std::runtime_error when it cannot be read.
StreetPlan loadStreetPlan(const std::string& path);

}  // namespace citygen
