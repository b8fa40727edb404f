/*
 * Reads the checkpoint lists between pairs of spots from JSON, checks them against the level's
 * counts of cars, spots and checkpoints, and answers route lookups. A row is stored once per pair,
 * with the lower spot first, and is reversed for the drive back. Cars fall into one or two groups
 * per level, and the second group may have its own list. The free functions at the end share one
 * table, loaded on first use.
 */
#include "city/RouteTable.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "city/Assets.h"
#include "city/LevelFile.h"

namespace {

using Json = nlohmann::json;

// Throws the error of one place in the file.
[[noreturn]] void fail(const std::string& fileName, const std::string& where, const std::string& why) {
  throw RouteFileError(fmt::format("routes {}: {}: {}", fileName, where, why));
}

// The ranges have to follow on from car 0 without gap or overlap and end at the last car. With
// five cars, [0, 2] and [3, 4] move next from 0 to 3 to 5 and pass, while [0, 2] and [4, 4] fail
// at the second range.
std::vector<std::pair<int, int>> readGroups(const Json& doc, int level, const std::string& fileName) {
  const std::string where = fmt::format("groups[\"{}\"]", level);
  // Each contains guards the [] after it, because [] with a missing key on a const JSON value is
  // undefined behaviour.
  const Json* ranges = doc.contains("groups") && doc["groups"].is_object() && doc["groups"].contains(std::to_string(level))
                           ? &doc["groups"][std::to_string(level)]
                           : nullptr;
  if (!ranges || !ranges->is_array() || ranges->empty() || ranges->size() > 2)
    fail(fileName, where, "needs one or two [first, last] ranges of car numbers");
  std::vector<std::pair<int, int>> groups;
  int next = 0;
  for (const Json& range : *ranges) {
    if (!range.is_array() || range.size() != 2 || !range[0].is_number_integer() || !range[1].is_number_integer())
      fail(fileName, where, "a range is not [first, last]");
    const int from = range[0].get<int>(), to = range[1].get<int>();
    if (from != next || to < from) fail(fileName, where, fmt::format("range [{}, {}] does not start at {}", from, to, next));
    groups.emplace_back(from, to);
    next = to + 1;
  }
  if (next != carsInLevel(level))
    fail(fileName, where, fmt::format("the ranges cover {} cars, the level has {}", next, carsInLevel(level)));
  return groups;
}

// One checkpoint list; null gives an empty list (an open entry).
std::vector<int> readList(const Json& list, int level, const std::string& fileName, const std::string& where) {
  if (list.is_null()) return {};
  // An empty list is refused because an empty vector already stands for null.
  if (!list.is_array() || list.empty()) fail(fileName, where, "a list must be null or hold checkpoint numbers");
  std::vector<int> out;
  for (const Json& n : list) {
    // Zero is refused as well, since numbering starts at 1 and CP[0] holds no checkpoint. The
    // range is tested on 64 bits, before the value is read as an int.
    if (!n.is_number_integer() || n.get<int64_t>() < 1 || n.get<int64_t>() > checkpointsInLevel(level))
      fail(fileName, where, fmt::format("checkpoint {} is not a number from 1 to {}", n.dump(), checkpointsInLevel(level)));
    out.push_back(n.get<int>());
  }
  return out;
}

RouteRow readRow(const Json& row, int level, size_t groupCount, const std::string& fileName, const std::string& where) {
  if (!row.is_object() || !row.contains("a") || !row.contains("b") || !row.contains("lists"))
    fail(fileName, where, "needs \"a\", \"b\" and \"lists\"");
  if (!row["a"].is_number_integer() || !row["b"].is_number_integer()) fail(fileName, where, "spots must be integers");
  RouteRow out;
  out.a = row["a"].get<int>();
  out.b = row["b"].get<int>();
  // Demanding a < b gives a pair just one valid spelling, which the search in checkpoints and the
  // test for repeated rows both rely on.
  if (out.a < 0 || out.a >= out.b || out.b >= spotsInLevel(level))
    fail(fileName, where, fmt::format("spots {}-{} are not a < b below {}", out.a, out.b, spotsInLevel(level)));
  const Json& lists = row["lists"];
  if (!lists.is_array() || lists.empty() || lists.size() > groupCount)
    fail(fileName, where, fmt::format("needs one list per car group, at most {}", groupCount));
  out.first = readList(lists[0], level, fileName, where);
  // The first list is what the second group falls back on, so it can't be open itself.
  if (out.first.empty()) fail(fileName, where, "the first group's list must not be null");
  // With a single list, second stays empty, which has the same effect as a null entry.
  if (lists.size() > 1) out.second = readList(lists[1], level, fileName, where);
  return out;
}

}  // namespace

const std::vector<RouteRow>& RouteTable::rows(int level) const {
  // Static, so that the reference returned for an unknown level stays valid.
  static const std::vector<RouteRow> none;
  return level >= 0 && level < 3 ? rows_[level] : none;
}

int RouteTable::group(int level, int k) const {
  if (level < 0 || level >= 3) return 0;
  for (size_t g = 0; g < groups_[level].size(); ++g)
    if (k >= groups_[level][g].first && k <= groups_[level][g].second) return static_cast<int>(g);
  // A car number outside the ranges counts as first group.
  return 0;
}

// Looks the pair up in ascending order and turns the list round for the way back: with row 1-3
// holding {4, 9}, a drive from 3 to 1 gets {9, 4}. A pair without a row gives an empty list, as
// does p1 equal to p2, since rows have a < b.
std::vector<int> RouteTable::checkpoints(int level, int p1, int p2, int k) const {
  const int a = std::min(p1, p2);
  const int b = std::max(p1, p2);
  for (const RouteRow& row : rows(level)) {
    if (row.a != a || row.b != b) continue;
    // An open second-group entry (the metropolis 2-3 row) sends those cars along the first group's road.
    const bool second = group(level, k) == 1 && !row.second.empty();
    // A copy, so reversing it leaves the table as loaded.
    std::vector<int> list = second ? row.second : row.first;
    if (p2 < p1) std::reverse(list.begin(), list.end());
    return list;
  }
  return {};
}

RouteTable parseRouteTable(const std::string& text, const std::string& fileName) {
  // The last argument turns parse exceptions off; bad text gives a discarded value instead, tested
  // on the next line.
  const Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) fail(fileName, "file", "not valid JSON");
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_object())
    fail(fileName, "file", "needs a \"levels\" object");
  RouteTable table;
  for (int level = 0; level < 3; ++level) {
    // Groups come before rows, because their number limits how many lists a row may hold.
    table.groups_[level] = readGroups(doc, level, fileName);
    const std::string key = std::to_string(level);
    if (!doc["levels"].contains(key) || !doc["levels"][key].is_array())
      fail(fileName, fmt::format("levels[\"{}\"]", level), "missing or not a list of rows");
    const Json& rows = doc["levels"][key];
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < rows.size(); ++i) {
      const std::string where = fmt::format("level {} row {}", level, i);
      RouteRow row = readRow(rows[i], level, table.groups_[level].size(), fileName, where);
      if (!seen.insert({row.a, row.b}).second) fail(fileName, where, fmt::format("spots {}-{} repeat an earlier row", row.a, row.b));
      table.rows_[level].push_back(std::move(row));
    }
  }
  return table;
}

RouteTable loadRouteTable(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RouteFileError(fmt::format("routes {}: cannot be read", path));
  std::ostringstream text;
  text << in.rdbuf();
  return parseRouteTable(text.str(), path);
}

const RouteTable& routeTable() {
  // Loaded once, at the first call, and kept until the program ends, so references from routeRows
  // stay valid. If loading throws, the table stays unset and the next call tries again.
  static const RouteTable table = loadRouteTable(assetsDir() + "/levels/routes.json");
  return table;
}

const std::vector<RouteRow>& routeRows(int level) { return routeTable().rows(level); }

int routeGroup(int level, int k) { return routeTable().group(level, k); }

std::vector<int> routeCheckpoints(int level, int p1, int p2, int k) { return routeTable().checkpoints(level, p1, p2, k); }
