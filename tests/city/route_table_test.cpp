// The hand-made routes: the data, the lookup and the points GetPath returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "CityFixture.h"
#include "city/Assets.h"
#include "city/RouteTable.h"

namespace {

using city::test::CityFixture;

// Checkpoint numbers count from 1 and the file's list from 0, so number 33 is f.checkpoints[32].
// Numbers must lie between 1 and the list's size, as nothing here checks them.
std::vector<glm::vec3> checkpointsAt(const LevelFile& f, const std::vector<int>& numbers) {
  std::vector<glm::vec3> points;
  for (int n : numbers) points.push_back(f.checkpoints[n - 1]);
  return points;
}

// The framing of every route: the car's own points at both spots around the checkpoints.
std::vector<glm::vec3> framed(const LevelFile& f, int p1, int p2, int k, const std::vector<glm::vec3>& middle) {
  // k is the car's number within its level. The car leaves by parking then approach and arrives by
  // approach then parking, so an empty middle still gives four points.
  std::vector<glm::vec3> route{f.spots[p1].parking[k], f.spots[p1].approach[k]};
  route.insert(route.end(), middle.begin(), middle.end());
  route.push_back(f.spots[p2].approach[k]);
  route.push_back(f.spots[p2].parking[k]);
  return route;
}

class RouteTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The levels must stand before the start, because their controllers build the waypoint lists
    // from the markers then.
    city.buildCity();
    city.start();
  }
  const LevelController& lc(int level) { return *city.hub->lc[level]; }
  CityFixture city;
};

// A bad route file stops the start with a message naming the file and the row.
TEST(RouteTable, ABadFileIsAnErrorNamingTheFileAndTheRow) {
  std::ifstream in(assetsDir() + "/levels/routes.json");
  ASSERT_TRUE(in);
  const nlohmann::json good = nlohmann::json::parse(in);
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*spoil)(nlohmann::json&);
    const char* message;
  };
  // Rows and groups count from 0, checkpoints from 1. Setting a to 4 in row 3 gives 4-4, which
  // shows that equal spots are refused too. In the last case the second range ends at car 5
  // instead of 6, so the two ranges cover cars 0 to 5, six of the level's seven.
  const std::vector<Case> cases = {
      {"reversed spots", [](auto& j) { j["levels"]["0"][3]["a"] = 4; }, "level 0 row 3: spots 4-4 are not a < b below 5"},
      {"spot beyond the level", [](auto& j) { j["levels"]["1"][0]["b"] = 7; }, "level 1 row 0: spots 0-7 are not a < b"},
      {"repeated pair", [](auto& j) { j["levels"]["0"][1]["b"] = 1; }, "level 0 row 1: spots 0-1 repeat an earlier row"},
      {"checkpoint out of range", [](auto& j) { j["levels"]["2"][5]["lists"][1][2] = 57; },
       "level 2 row 5: checkpoint 57 is not a number from 1 to 56"},
      {"open first list", [](auto& j) { j["levels"]["1"][2]["lists"][0] = nullptr; },
       "level 1 row 2: the first group's list must not be null"},
      {"too many lists", [](auto& j) { j["levels"]["0"][0]["lists"].push_back({1}); },
       "level 0 row 0: needs one list per car group, at most 1"},
      {"missing level", [](auto& j) { j["levels"].erase("2"); }, "levels[\"2\"]: missing"},
      {"groups miss a car", [](auto& j) { j["groups"]["1"][1][1] = 5; }, "groups[\"1\"]: the ranges cover 6 cars, the level has 7"},
  };
  for (const Case& c : cases) {
    nlohmann::json doc = good;
    c.spoil(doc);
    try {
      parseRouteTable(doc.dump(), "r.json");
      // Records the failure and goes on, so the remaining cases still run.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const RouteFileError& e) {
      // rfind with position 0 matches at the very start, so this is a prefix test: the message may
      // go on after the wanted words.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("routes r.json: ") + c.message, 0), 0u) << c.what << ": " << e.what();
    }
  }
  // Broken JSON and a missing file must both arrive as RouteFileError, not as the JSON library's
  // own exception.
  EXPECT_THROW(parseRouteTable("{", "r.json"), RouteFileError);
  EXPECT_THROW(loadRouteTable("/nonexistent/routes.json"), RouteFileError);
  // The shipped file reads back into the same groups the cars use.
  const RouteTable table = parseRouteTable(good.dump(), "r.json");
  // The last car of the first group and the first car of the second, for level 1 and then level 2.
  EXPECT_EQ(table.group(1, 3), 0);
  EXPECT_EQ(table.group(1, 4), 1);
  EXPECT_EQ(table.group(2, 4), 0);
  EXPECT_EQ(table.group(2, 5), 1);
}

TEST(RouteTable, CoversEveryPairOfEachLevelsSpotsOnce) {
  for (int level = 0; level < 3; ++level) {
    const int spots = spotsInLevel(level);
    std::vector<std::pair<int, int>> pairs;
    for (const RouteRow& row : routeRows(level)) {
      EXPECT_LT(row.a, row.b);
      EXPECT_LT(row.b, spots);
      pairs.emplace_back(row.a, row.b);
      for (int n : row.first) EXPECT_TRUE(n >= 1 && n <= checkpointsInLevel(level)) << n;
      // An empty second list stands for an open entry and passes with nothing to check.
      for (int n : row.second) EXPECT_TRUE(n >= 1 && n <= checkpointsInLevel(level)) << n;
    }
    std::sort(pairs.begin(), pairs.end());
    // unique compares neighbours, which is why the pairs are sorted first; it returns the end when
    // nothing repeats.
    EXPECT_EQ(std::unique(pairs.begin(), pairs.end()), pairs.end());
    // With a < b < spots and no repeats, the full count means that no pair is missing. Five spots
    // give 5 * 4 / 2 = 10 rows.
    EXPECT_EQ(pairs.size(), size_t(spots * (spots - 1) / 2)) << "level " << level;
  }
}

// The trip from 3 to 1 runs against its row, since rows keep the lower spot first; the row itself
// reads 15, 5, 4, 33. GetPath takes the car's number in the whole city, while the parking points
// go by its number in the level: car 10 is 10 - 5 = 5.
TEST_F(RouteTest, TheTwoWorkedExamples) {
  // Suburb, spot 3 to spot 1, any car of the level.
  for (int car = 0; car < 5; ++car)
    EXPECT_EQ(lc(0).GetPath(3, 1, car), framed(city.files[0], 3, 1, car, checkpointsAt(city.files[0], {33, 4, 5, 15})));
  // Center, spot 0 to spot 1, car 10 (the sixth car there, second group).
  EXPECT_EQ(lc(1).GetPath(0, 1, 10),
            framed(city.files[1], 0, 1, 5, checkpointsAt(city.files[1], {20, 19, 39, 40, 31, 32, 34, 35, 46, 44})));
}

TEST_F(RouteTest, BackwardTripIsTheForwardTripReversedForEveryRowAndCar) {
  for (int level = 0; level < 3; ++level)
    for (const RouteRow& row : routeRows(level))
      for (int k = 0; k < carsInLevel(level); ++k) {
        // The levels' first cars are 0, 5 and 12.
        const int car = (level == 0 ? 0 : level == 1 ? 5 : 12) + k;
        auto forward = lc(level).GetPath(row.a, row.b, car);
        auto backward = lc(level).GetPath(row.b, row.a, car);
        std::reverse(backward.begin(), backward.end());
        ASSERT_EQ(forward, backward) << "level " << level << " spots " << row.a << "-" << row.b << " car " << car;
        // Four spot points plus the list in use: the second one for group 1 if it is filled,
        // otherwise the first.
        EXPECT_EQ(forward.size(), 4 + (routeGroup(level, k) == 1 && !row.second.empty() ? row.second : row.first).size());
      }
}

TEST_F(RouteTest, GroupsGetTheirOwnColumn) {
  // Per level: the first car of each group; the open metropolis entry falls back to the first group's list.
  for (int level = 1; level < 3; ++level) {
    const int base = level == 1 ? 5 : 12;
    // Counted within the level, so the second groups start at cars 5 + 4 = 9 and 12 + 5 = 17.
    const int firstOfSecond = level == 1 ? 4 : 5;
    for (const RouteRow& row : routeRows(level)) {
      SCOPED_TRACE("level " + std::to_string(level) + " spots " + std::to_string(row.a) + "-" + std::to_string(row.b));
      const auto first = lc(level).GetPath(row.a, row.b, base);
      const auto second = lc(level).GetPath(row.a, row.b, base + firstOfSecond);
      const auto& wanted = row.second.empty() ? row.first : row.second;
      EXPECT_EQ(first, framed(city.files[level], row.a, row.b, 0, checkpointsAt(city.files[level], row.first)));
      EXPECT_EQ(second,
                framed(city.files[level], row.a, row.b, firstOfSecond, checkpointsAt(city.files[level], wanted)));
      // Cars of one group share the checkpoints; only their own parking points differ.
      for (int k = 1; k < carsInLevel(level); ++k) {
        const auto other = lc(level).GetPath(row.a, row.b, base + k);
        const auto& same = k < firstOfSecond ? first : second;
        // Skipping two points at each end leaves the checkpoints. This form of equal also compares
        // the lengths.
        EXPECT_TRUE(std::equal(other.begin() + 2, other.end() - 2, same.begin() + 2, same.end() - 2)) << "k " << k;
      }
    }
  }
  // routeCheckpoints takes the car's number within the level. Car 7 is in the second group, but
  // the entry for spots 2-3 is open there, so it gets the list of car 0.
  EXPECT_EQ(routeCheckpoints(2, 2, 3, 7), routeCheckpoints(2, 2, 3, 0));
  EXPECT_EQ(routeCheckpoints(2, 3, 2, 9), (std::vector<int>{48, 53, 54, 55, 46, 36, 27, 26, 35, 31, 30}));
}

TEST_F(RouteTest, SameSpotOrPairsOutsideTheTableGiveTheFourSpotPoints) {
  const LevelFile& f0 = city.files[0];
  // Staying at a spot still gives a route: out to the approach point and back to the same parking
  // place.
  EXPECT_EQ(lc(0).GetPath(2, 2, 1), framed(f0, 2, 2, 1, {}));
  // Each made-up level has one spot more than its routes know.
  struct Case {
    int level, p1, p2, car;
  };
  // Spots 5, 7 and 10 are the first ones beyond each level's routes, and the second case has the
  // unknown spot as its start. The spots do exist in the built levels, so their parking points can
  // be read.
  for (const Case c : {Case{0, 0, 5, 3}, Case{1, 7, 2, 9}, Case{2, 4, 10, 18}}) {
    const int k = city.hub->getCarNumInParent(c.car);
    EXPECT_EQ(lc(c.level).GetPath(c.p1, c.p2, c.car), framed(city.files[c.level], c.p1, c.p2, k, {}));
  }
  EXPECT_TRUE(routeCheckpoints(0, 4, 5, 0).empty());
  EXPECT_TRUE(routeCheckpoints(1, 6, 7, 0).empty());
  EXPECT_TRUE(routeCheckpoints(2, 3, 10, 0).empty());
  // Level numbers on either side of the table give an empty list too.
  EXPECT_TRUE(routeCheckpoints(3, 0, 1, 0).empty());
  EXPECT_TRUE(routeCheckpoints(-1, 0, 1, 0).empty());
}

TEST_F(RouteTest, LevelOutsideTheTableDrivesStraightBetweenSpots) {
  LevelController& odd = *city.hub->lc[0];
  // Changed after the start, so the waypoint lists are still those of level 0 while the route
  // lookup, made during the call, sees level 3 and finds no checkpoints.
  odd.level = 3;
  EXPECT_EQ(odd.GetPath(0, 1, 0), framed(city.files[0], 0, 1, 0, {}));
}

}  // namespace
