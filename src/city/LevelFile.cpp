/*
 * Turns a level's JSON text into a LevelFile in two stages and stops at the first fault with a
 * LevelFileError naming its place. Parsing checks the form: required members, types, number ranges
 * and rectangles. The check that follows compares the counts with what the level's cars and routes
 * index, which parsing alone does not do. Loading runs both, so its result can be indexed up to
 * those counts. Unknown members only add warnings.
 */
#include "city/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;

// Reads members of one JSON value and names the place of a fault, like "spots[2].doors[1]".
class Reader {
public:
  // Keeps its own copy of the name, used only in messages.
  Reader(const std::string& file) : file_(file) {}

  // Does not return, so code after a failed check can rely on the checked condition. An empty
  // place, used for the document itself, is left out of the message together with its colon.
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw LevelFileError("level file " + file_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }
  // A value that is not an object contains no keys, so it is reported as a missing member. The
  // result refers into the parsed document, which must outlive it.
  const json& member(const json& object, const std::string& where, const char* key) const {
    if (!object.contains(key)) fail(where, std::string("missing \"") + key + "\"");
    return object.at(key);
  }
  const json& array(const json& value, const std::string& where) const {
    if (!value.is_array()) fail(where, "expected a list");
    return value;
  }
  float number(const json& value, const std::string& where) const {
    if (!value.is_number()) fail(where, "expected a number");
    const double d = value.get<double>();
    // Tested as a double before narrowing, so a huge value is refused rather than turned into an
    // infinite float. Exactly 1000000 still passes.
    if (!std::isfinite(d) || std::abs(d) > 1e6) fail(where, "number out of range");
    return static_cast<float>(d);
  }
  int integer(const json& value, const std::string& where) const {
    // A number written with a decimal point counts as a float in the JSON library, so 3.0 is
    // refused where 3 is accepted.
    if (!value.is_number_integer()) fail(where, "expected a whole number");
    // Read in 64 bits first, so that 3000000000 is caught by the range test instead of wrapping
    // into an int.
    const auto i = value.get<int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) fail(where, "number out of range");
    return static_cast<int>(i);
  }
  std::string text(const json& value, const std::string& where) const {
    if (!value.is_string()) fail(where, "expected a text");
    return value.get<std::string>();
  }
  glm::vec3 point3(const json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 3) fail(where, "expected [x, y, z]");
    return {number(value[0], where), number(value[1], where), number(value[2], where)};
  }
  // The second element is a world z, though it lands in the vector's y.
  glm::vec2 point2(const json& value, const std::string& where) const {
    if (!value.is_array() || value.size() != 2) fail(where, "expected [x, z]");
    return {number(value[0], where), number(value[1], where)};
  }
  std::vector<glm::vec3> points3(const json& value, const std::string& where) const {
    std::vector<glm::vec3> out;
    // The list test sits in the loop condition, so it runs before the first element is read. An
    // empty list passes and gives no points; where points are required, checkLevelFile catches it.
    for (size_t i = 0; i < array(value, where).size(); ++i) out.push_back(point3(value[i], at(where, i)));
    return out;
  }
  // Nested calls build a path step by step: "spots" and 2 give "spots[2]", adding "doors" gives
  // "spots[2].doors", and 1 then gives "spots[2].doors[1]".
  static std::string at(const std::string& where, size_t i) { return where + "[" + std::to_string(i) + "]"; }
  static std::string dot(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
  }
  // Looks at the direct members of this object only; nested objects need their own call with their
  // own names.
  void warnUnknown(const json& object, const std::string& where, std::set<std::string> known,
                   std::vector<std::string>& warnings) const {
    for (const auto& [key, value] : object.items())
      if (!known.count(key)) warnings.push_back("level file " + file_ + ": unknown member \"" + dot(where, key.c_str()) + "\"");
  }

private:
  std::string file_;
};

// Reads one spot without comparing its list lengths, since the number of cars depends on the
// level, which checkLevelFile knows.
LevelSpot readSpot(const Reader& r, const json& value, const std::string& where, std::vector<std::string>& warnings) {
  if (!value.is_object()) r.fail(where, "expected an object");
  LevelSpot spot;
  spot.parking = r.points3(r.member(value, where, "parking"), Reader::dot(where, "parking"));
  spot.approach = r.points3(r.member(value, where, "approach"), Reader::dot(where, "approach"));
  spot.doors = r.points3(r.member(value, where, "doors"), Reader::dot(where, "doors"));
  const std::string pathsAt = Reader::dot(where, "paths");
  const json& paths = r.array(r.member(value, where, "paths"), pathsAt);
  // Each path is a list of its own, so a fault in one point is reported as, for example,
  // "spots[0].paths[1][3]".
  for (size_t i = 0; i < paths.size(); ++i) spot.paths.push_back(r.points3(paths[i], Reader::at(pathsAt, i)));
  r.warnUnknown(value, where, {"parking", "approach", "paths", "doors"}, warnings);
  return spot;
}

// The same reader serves roads, lanes, paint and bays; key is both the member looked up and the
// start of the place in messages. The member must be present, but its list may be empty.
std::vector<LevelStrip> readStrips(const Reader& r, const json& doc, const char* key) {
  std::vector<LevelStrip> out;
  const json& list = r.array(r.member(doc, "", key), key);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = Reader::at(key, i);
    if (!list[i].is_object()) r.fail(where, "expected an object");
    LevelStrip s;
    s.a = r.point2(r.member(list[i], where, "a"), Reader::dot(where, "a"));
    s.b = r.point2(r.member(list[i], where, "b"), Reader::dot(where, "b"));
    s.width = r.number(r.member(list[i], where, "width"), Reader::dot(where, "width"));
    // The width is used as the size of the drawn quad and, halved, as the reach of hit tests, so
    // zero or less has no meaning.
    if (s.width <= 0.0f) r.fail(Reader::dot(where, "width"), "must be above 0");
    out.push_back(s);
  }
  return out;
}

std::vector<LevelLot> readLots(const Reader& r, const json& doc) {
  std::vector<LevelLot> out;
  const json& list = r.array(r.member(doc, "", "lots"), "lots");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = Reader::at("lots", i);
    if (!list[i].is_object()) r.fail(where, "expected an object");
    LevelLot lot;
    lot.min = r.point2(r.member(list[i], where, "min"), Reader::dot(where, "min"));
    lot.max = r.point2(r.member(list[i], where, "max"), Reader::dot(where, "max"));
    lot.kind = r.text(r.member(list[i], where, "kind"), Reader::dot(where, "kind"));
    lot.height = r.number(r.member(list[i], where, "height"), Reader::dot(where, "height"));
    // Both axes are compared, y standing for world z. Equal corners fail too, so a lot always has
    // some area: min (2, 3) with max (5, 3) is refused.
    if (lot.max.x <= lot.min.x || lot.max.y <= lot.min.y) r.fail(where, "max must lie above min");
    // The scenery builds a tower for whatever is neither house nor block, so without this test a
    // misspelt kind would silently become a tower.
    if (lot.kind != "house" && lot.kind != "block" && lot.kind != "tower")
      r.fail(Reader::dot(where, "kind"), "expected \"house\", \"block\" or \"tower\", got \"" + lot.kind + "\"");
    out.push_back(lot);
  }
  return out;
}

std::vector<LevelProp> readProps(const Reader& r, const json& doc) {
  std::vector<LevelProp> out;
  const json& list = r.array(r.member(doc, "", "props"), "props");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = Reader::at("props", i);
    if (!list[i].is_object()) r.fail(where, "expected an object");
    LevelProp prop;
    prop.at = r.point2(r.member(list[i], where, "at"), Reader::dot(where, "at"));
    // The kind is not compared with a list here; buildProp draws nothing for a kind it does not
    // know.
    prop.kind = r.text(r.member(list[i], where, "kind"), Reader::dot(where, "kind"));
    out.push_back(prop);
  }
  return out;
}

}  // namespace

// Any level other than 0 and 1 gets the count of level 2.
int checkpointsInLevel(int level) { return level == 0 ? 34 : level == 1 ? 48 : 56; }
// A level has as many starting spots as cars, so a change to the car table also changes what a
// level file must hold.
int spotsInLevel(int level) { return carsInLevel(level); }

// Success here means the text is well formed, not that it suits a given level; call checkLevelFile
// before indexing by car or checkpoint number.
LevelFile parseLevelFile(const std::string& text, const std::string& fileName) {
  const Reader r(fileName);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    r.fail("", std::string("not valid JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) r.fail("", "expected a JSON object");
  LevelFile file;
  file.level = r.integer(r.member(doc, "", "level"), "level");
  // The only optional top-level member; without it the seed is 0.
  file.seed = doc.contains("seed") ? r.integer(doc["seed"], "seed") : 0;
  file.checkpoints = r.points3(r.member(doc, "", "checkpoints"), "checkpoints");
  const json& spots = r.array(r.member(doc, "", "spots"), "spots");
  // Warnings from the spots go straight into the file's list, ahead of those for top-level
  // members.
  for (size_t i = 0; i < spots.size(); ++i) file.spots.push_back(readSpot(r, spots[i], Reader::at("spots", i), file.warnings));
  const json& ground = r.member(doc, "", "ground");
  if (!ground.is_object()) r.fail("ground", "expected an object");
  file.groundMin = r.point2(r.member(ground, "ground", "min"), "ground.min");
  file.groundMax = r.point2(r.member(ground, "ground", "max"), "ground.max");
  // Scenery takes the ground's box size from max minus min, so both differences must be above
  // zero.
  if (file.groundMax.x <= file.groundMin.x || file.groundMax.y <= file.groundMin.y)
    r.fail("ground", "max must lie above min");
  file.roads = readStrips(r, doc, "roads");
  file.lanes = readStrips(r, doc, "lanes");
  file.sidewalks = readStrips(r, doc, "sidewalks");
  file.crossings = readStrips(r, doc, "crossings");
  file.stopLines = readStrips(r, doc, "stopLines");
  file.centreLines = readStrips(r, doc, "centreLines");
  file.bays = readStrips(r, doc, "bays");
  file.lots = readLots(r, doc);
  const json& trees = r.array(r.member(doc, "", "trees"), "trees");
  for (size_t i = 0; i < trees.size(); ++i) file.trees.push_back(r.point2(trees[i], Reader::at("trees", i)));
  file.props = readProps(r, doc);
  // Runs last, after the required members have been found. A misspelt required name has already
  // failed as missing, while a misspelt "seed" gets this far and yields a warning and seed 0. A
  // member newly read above must be added to this list too, or it will be warned about.
  r.warnUnknown(doc, "",
                {"level", "seed", "checkpoints", "spots", "ground", "roads", "lanes", "sidewalks", "crossings", "stopLines",
                 "centreLines", "bays", "lots", "trees", "props"},
                file.warnings);
  return file;
}

// Counts are lower bounds: extra checkpoints, spots or points pass. Level 0, for instance, needs
// 34 checkpoints, so 33 fail and 40 are fine.
void checkLevelFile(const LevelFile& file, int level, const std::string& fileName) {
  const Reader r(fileName);
  // Comes first, so a file for another level is reported as such rather than by a confusing
  // shortage of checkpoints.
  if (file.level != level) r.fail("level", "expected " + std::to_string(level) + ", got " + std::to_string(file.level));
  const size_t needed = static_cast<size_t>(checkpointsInLevel(level));
  if (file.checkpoints.size() < needed)
    r.fail("checkpoints", "the routes need " + std::to_string(needed) + ", the file has " +
                              std::to_string(file.checkpoints.size()));
  const size_t spots = static_cast<size_t>(spotsInLevel(level));
  if (file.spots.size() < spots)
    r.fail("spots", "the cars need " + std::to_string(spots) + ", the file has " + std::to_string(file.spots.size()));
  const size_t cars = static_cast<size_t>(carsInLevel(level));
  // Goes over every spot in the file, including those beyond the required number, so a spare spot
  // must be complete as well.
  for (size_t i = 0; i < file.spots.size(); ++i) {
    const LevelSpot& s = file.spots[i];
    const std::string where = Reader::at("spots", i);
    if (s.parking.size() < cars) r.fail(where + ".parking", "needs a point for each of the " + std::to_string(cars) + " cars");
    // Measured against the parking points, not the cars: with 5 cars and 6 parking points, 6
    // approach points are needed. As parking has already passed, this also covers each car.
    if (s.approach.size() < s.parking.size()) r.fail(where + ".approach", "needs as many points as parking");
    if (s.doors.size() < cars) r.fail(where + ".doors", "needs a point for each of the " + std::to_string(cars) + " cars");
    if (s.paths.empty()) r.fail(where + ".paths", "needs at least one walking path");
    // A path without points would leave a passenger no place to start from.
    for (size_t p = 0; p < s.paths.size(); ++p)
      if (s.paths[p].empty()) r.fail(Reader::at(where + ".paths", p), "a walking path needs at least one point");
  }
}

// The path is also the name shown in messages.
LevelFile loadLevelFile(const std::string& path, int level) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LevelFileError("level file " + path + ": cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  // Only a real read error stops here. An empty file gives empty text, which the parser then
  // reports as invalid JSON.
  if (in.bad()) throw LevelFileError("level file " + path + ": cannot be read");
  LevelFile file = parseLevelFile(text.str(), path);
  checkLevelFile(file, level, path);
  return file;
}
