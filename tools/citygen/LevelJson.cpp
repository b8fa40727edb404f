/*
 * Builds the level file's text by joining strings by hand, with coordinates, widths and heights
 * all passing through formatNumber. Small formatters turn points and strips into text, and a
 * shared array writer lays them out one per line. Keys and commas are literal text, so a new field
 * needs its own comma here and a lookup under the same key in layoutFromJson.
 */
#include "LevelJson.h"

#include <cmath>
#include <cstdlib>

namespace citygen {

// Halves round away from zero: 0.0625 becomes 62.5 thousandths, then 63, then 0.063. formatNumber
// rounds the same way.
double roundTo3(double v) { return static_cast<double>(std::llround(v * 1000.0)) / 1000.0; }

std::string formatNumber(double v) {
    // From here on the digits come from whole thousandths: -2.05 gives -2050, then "-2" and a
    // remainder of 50.
    const long long milli = std::llround(v * 1000.0);
    const long long mag = std::llabs(milli);
    // The sign comes from the rounded value, so -0.0004 gives "0", and it is written apart from
    // the whole part, so -0.5 keeps its minus.
    std::string out = milli < 0 ? "-" : "";
    out += std::to_string(mag / 1000);
    long long frac = mag % 1000;
    if (frac != 0) {
        // Adding 1000 keeps leading zeros: 50 becomes "1050", then "050", and trimming leaves
        // "05". A nonzero digit always remains to stop the trimming.
        std::string digits = std::to_string(1000 + frac).substr(1);
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    return out;
}

namespace {

std::string p3(Vec2 p) { return "[" + formatNumber(p.x) + ",0," + formatNumber(p.z) + "]"; }
std::string p2(Vec2 p) { return "[" + formatNumber(p.x) + "," + formatNumber(p.z) + "]"; }

std::string list3(const std::vector<Vec2>& points) {
    std::string out = "[";
    for (size_t i = 0; i < points.size(); ++i) out += (i ? "," : "") + p3(points[i]);
    return out + "]";
}

// Writes `items` as a JSON array with one item per line at the given indent.
template <typename T, typename F>
std::string lines(const std::vector<T>& items, const std::string& indent, F format) {
    if (items.empty()) return "[]";
    std::string out = "[\n";
    for (size_t i = 0; i < items.size(); ++i) {
        // JSON allows no comma after the last item.
        out += indent + "  " + format(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return out + indent + "]";
}

std::string strip(const Strip& s) {
    return "{\"a\":" + p2(s.a) + ",\"b\":" + p2(s.b) + ",\"width\":" + formatNumber(s.width) + "}";
}

}  // namespace

std::string writeLevelJson(const LevelLayout& layout) {
    std::string out = "{\n";
    out += "  \"level\": " + std::to_string(layout.level) + ",\n";
    out += "  \"seed\": " + std::to_string(layout.seed) + ",\n";
    out += "  \"checkpoints\": " + lines(layout.checkpoints, "  ", p3) + ",\n";
    out += "  \"spots\": " + lines(layout.spots, "  ", [](const SpotLayout& s) {
        return "{\"parking\":" + list3(s.parking) + ",\n      \"approach\":" + list3(s.approach) +
               ",\n      \"paths\":" + lines(s.paths, "      ", list3) + ",\n      \"doors\":" + list3(s.doors) + "}";
    }) + ",\n";
    out += "  \"ground\": {\"min\":" + p2(layout.ground.min) + ",\"max\":" + p2(layout.ground.max) + "},\n";
    out += "  \"roads\": " + lines(layout.roads, "  ", strip) + ",\n";
    out += "  \"lanes\": " + lines(layout.lanes, "  ", strip) + ",\n";
    out += "  \"sidewalks\": " + lines(layout.sidewalks, "  ", strip) + ",\n";
    out += "  \"crossings\": " + lines(layout.crossings, "  ", strip) + ",\n";
    out += "  \"stopLines\": " + lines(layout.stopLines, "  ", strip) + ",\n";
    out += "  \"centreLines\": " + lines(layout.centreLines, "  ", strip) + ",\n";
    out += "  \"bays\": " + lines(layout.bays, "  ", strip) + ",\n";
    out += "  \"lots\": " + lines(layout.lots, "  ", [](const BuildingLot& lot) {
        return "{\"min\":" + p2(lot.box.min) + ",\"max\":" + p2(lot.box.max) + ",\"kind\":\"" + lot.kind +
               "\",\"height\":" + formatNumber(lot.height) + "}";
    }) + ",\n";
    out += "  \"trees\": " + lines(layout.trees, "  ", p2) + ",\n";
    out += "  \"props\": " + lines(layout.props, "  ", [](const Prop& p) {
        return "{\"at\":" + p2(p.at) + ",\"kind\":\"" + p.kind + "\"}";
    }) + "\n";
    return out + "}\n";
}

}  // namespace citygen
