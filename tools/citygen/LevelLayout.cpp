/*
 * Fills a LevelLayout from parsed JSON, using the keys that writeLevelJson writes. Checkpoints and
 * the points of a spot are stored as three numbers, all other points as two, so each key needs the
 * matching reader. Every lookup goes through at(), so a missing key throws instead of leaving a
 * default value behind.
 */
#include "LevelLayout.h"

namespace citygen {

namespace {

// Index 1 is the height, which is dropped; z sits at index 2.
Vec2 point3(const nlohmann::json& p) { return {p.at(0).get<double>(), p.at(2).get<double>()}; }
Vec2 point2(const nlohmann::json& p) { return {p.at(0).get<double>(), p.at(1).get<double>()}; }

// Keeps the file's order, which carries meaning: parking point k belongs to approach point k.
std::vector<Vec2> points3(const nlohmann::json& list) {
    std::vector<Vec2> out;
    for (const auto& p : list) out.push_back(point3(p));
    return out;
}

std::vector<Strip> strips(const nlohmann::json& list) {
    std::vector<Strip> out;
    for (const auto& s : list) out.push_back({point2(s.at("a")), point2(s.at("b")), s.at("width").get<double>()});
    return out;
}

}  // namespace

LevelLayout layoutFromJson(const nlohmann::json& doc) {
    LevelLayout out;
    out.level = doc.at("level").get<int>();
    out.seed = doc.at("seed").get<std::uint32_t>();
    out.checkpoints = points3(doc.at("checkpoints"));
    for (const auto& s : doc.at("spots")) {
        SpotLayout spot;
        spot.parking = points3(s.at("parking"));
        spot.approach = points3(s.at("approach"));
        for (const auto& path : s.at("paths")) spot.paths.push_back(points3(path));
        spot.doors = points3(s.at("doors"));
        out.spots.push_back(std::move(spot));
    }
    out.ground = {point2(doc.at("ground").at("min")), point2(doc.at("ground").at("max"))};
    out.roads = strips(doc.at("roads"));
    out.lanes = strips(doc.at("lanes"));
    out.sidewalks = strips(doc.at("sidewalks"));
    out.crossings = strips(doc.at("crossings"));
    out.stopLines = strips(doc.at("stopLines"));
    out.centreLines = strips(doc.at("centreLines"));
    out.bays = strips(doc.at("bays"));
    for (const auto& lot : doc.at("lots")) {
        // The values are matched by position, the inner braces filling the box, so this order must
        // follow the members of BuildingLot.
        out.lots.push_back({{point2(lot.at("min")), point2(lot.at("max"))}, lot.at("kind").get<std::string>(),
                            lot.at("height").get<double>()});
    }
    for (const auto& t : doc.at("trees")) out.trees.push_back(point2(t));
    for (const auto& p : doc.at("props")) out.props.push_back({point2(p.at("at")), p.at("kind").get<std::string>()});
    return out;
}

}  // namespace citygen
