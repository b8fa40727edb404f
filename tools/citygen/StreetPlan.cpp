/*
 * Reads a street plan from JSON and reports bad structure as std::runtime_error, whichever library
 * exception it began as. Loading adds the file path to syntax errors.
 */
#include "StreetPlan.h"

#include <fstream>
#include <stdexcept>

namespace citygen {

namespace {

Vec2 point(const nlohmann::json& p) {
    if (!p.is_array() || p.size() != 2) throw std::runtime_error("street plan point is not [x,z]");
    return {p.at(0).get<double>(), p.at(1).get<double>()};
}

}  // namespace

StreetPlan parseStreetPlan(const nlohmann::json& doc) {
    try {
        StreetPlan plan;
        plan.level = doc.at("level").get<int>();
        for (const auto& p : doc.at("checkpoints")) {
            // A null keeps its slot, so element i stays checkpoint i + 1 for those after it.
            plan.checkpoints.push_back(p.is_null() ? std::nullopt : std::optional<Vec2>(point(p)));
        }
        for (const auto& p : doc.at("approach")) plan.approach.push_back(point(p));
        plan.widen = doc.value("widen", true);
        return plan;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("malformed street plan: ") + e.what());
    }
}

StreetPlan loadStreetPlan(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read street plan " + path);
    try {
        return parseStreetPlan(nlohmann::json::parse(in));
    } catch (const nlohmann::json::parse_error& e) {
        // Only syntax errors from json::parse arrive here; parseStreetPlan has already converted
        // its own JSON exceptions.
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace citygen
